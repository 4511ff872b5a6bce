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
#include <vector>

#include "win32/focus_memory.h"
#include "win32/result_label.h"
#include "win32/scroll_area.h"
#include "win32/text_width.h"
#include "win32/window_font.h"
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
    POINT scrollPosition() const { return scrollArea_.position(); }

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
    void enteredCountField(HWND field);
    ResultLabel* resultLabelOf(HWND control);

    HWND window_ = nullptr;
    int pixelsPerInch_ = window_description::kDesignPixelsPerInch;
    double scale_ = 1.0;
    bool built_ = false;
    WindowFonts fonts_;          // at the density the window is laid out at
    TextWidth resultTextWidth_;  // in the plain one of those fonts, which it holds: goes first
    ScrollArea scrollArea_;
    FocusMemory focus_;
    std::array<HWND, window_description::kControls.size()> controls_ = {};
    std::array<HWND, 4> countEdits_ = {};
    std::array<HWND, 2> totalEdits_ = {};
    std::vector<ResultLabel> resultLabels_;  // in the order of the results
    // What screen readers call each control, and where it stands; empty for captions.
    std::array<std::wstring, window_description::kControls.size()> accessibleNames_;
    std::array<std::wstring, window_description::kControls.size()> accessibleDescriptions_;
    std::unique_ptr<View> view_;
    std::unique_ptr<count_entry::CountEntry> model_;
};

// The main window while the program runs; set before the window is built.
extern TForm1* Form1;
