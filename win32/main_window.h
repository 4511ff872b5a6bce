// The main window on Win32: real controls built from the window description; count entry's
// decisions come from the window model through a private view.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window_model/count_entry.h"
#include "window_model/window_description.h"

struct IAccessible;

inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
// A control's identifier: its index in the description plus this.
inline constexpr int kFirstControlId = 1000;

class TForm1 {
  public:
    using CreationHandler = std::function<void(TForm1&)>;

    // Builds the window, hidden, owned by `owner`; the first calculation has run. Throws
    // std::runtime_error when the system refuses a window. `reference` is set before any
    // window exists, so it is valid while the creation handler runs. The window is laid out at
    // the density of the monitor it opens on, or at `pixelsPerInch` when that is given.
    TForm1(HWND owner, TForm1** reference = nullptr, const CreationHandler& onCreate = {},
           std::optional<int> pixelsPerInch = std::nullopt);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    // The control of that name in the description; nullptr for an unknown name.
    HWND control(std::string_view name) const;
    HWND countEdit(count_entry::CountField field) const;

    // What screen readers are given for a field or result: the system's object for the control
    // with the window's name and description (the caller releases it); nullptr for a caption.
    IAccessible* accessibleObject(HWND control) const;

    void FormCreate();
    void Calc();
    // Reads the decimal symbol from the user's regional settings (the caller runs Calc).
    void readDecimalSeparator();

    // The density the window is laid out at, and its scale: those pixels per inch over 96.
    int pixelsPerInch() const { return pixelsPerInch_; }
    double scale() const { return scale_; }

    // How far the contents are scrolled, in pixels, when the window is smaller than they are.
    POINT scrollPosition() const { return {scrollX_, scrollY_}; }

    // Puts a result's whole text on the clipboard, as its context menu's "Kopiëren" does.
    void copyResult(std::size_t index) const;

  private:
    class View;
    friend class View;
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK fieldProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleFieldMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    void buildControls();
    void layOutAt(int pixelsPerInch);
    void changeDensity(int pixelsPerInch, const RECT& suggestedFrame);
    void releaseDrawingObjects();
    void showResultText(std::size_t index, std::string_view text);
    void updateScrollBars();
    void scrollBy(int dx, int dy);
    void scrollWith(int bar, WORD request);
    std::optional<LRESULT> handleResultMessage(HWND field, std::size_t index, UINT message,
                                               WPARAM wParam, LPARAM lParam);
    HWND lastCountField() const;
    void enteredCountField(HWND field);
    void showResultMenu(HWND field, std::size_t index, LPARAM where);

    HWND window_ = nullptr;
    int pixelsPerInch_ = window_description::kDesignPixelsPerInch;
    double scale_ = 1.0;
    bool built_ = false;
    std::array<HFONT, 4> fonts_ = {};  // by style bits: plain, bold, underline, bold and underlined
    HDC measuring_ = nullptr;          // measures result texts in the plain font
    std::array<HWND, window_description::kControls.size()> controls_ = {};
    std::array<HWND, 4> countEdits_ = {};
    std::array<HWND, 2> totalEdits_ = {};
    std::array<HWND, 10> resultFields_ = {};
    std::array<int, 10> resultRightEdges_ = {};
    // What screen readers call each control, and where it stands; empty for captions.
    std::array<std::wstring, window_description::kControls.size()> accessibleNames_;
    std::array<std::wstring, window_description::kControls.size()> accessibleDescriptions_;
    HWND savedFocus_ = nullptr;  // the control that has the focus while the window is active
    HWND lastCount_ = nullptr;   // the count field the user was last in
    // The contents' size, and how far they are scrolled when the window is smaller.
    int contentWidth_ = 0, contentHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    bool updatingScrollBars_ = false;
    std::unique_ptr<View> view_;
    std::unique_ptr<count_entry::CountEntry> model_;
};

// The main window while the program runs; set before the window is built.
extern TForm1* Form1;
