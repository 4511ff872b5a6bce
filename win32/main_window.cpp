// The main window on Win32: controls from the window description, count entry through the model.
#include "win32/main_window.h"

#include <commctrl.h>
#include <imm.h>

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "win32/accessible_name.h"
#include "win32/application_window.h"
#include "win32/default_error_display.h"
#include "win32/message_dialog.h"
#include "win32/modal_state.h"
#include "win32/text_encoding.h"
#include "win32/window_class.h"
#include "win32/window_density.h"
#include "win32/window_text.h"
#include "window_model/control_captions.h"
#include "window_model/window_scale.h"

namespace wd = window_description;

TForm1* Form1 = nullptr;

namespace {

constexpr UINT_PTR kFieldSubclassId = 1;

// The one entry of a result's context menu.
constexpr std::string_view kCopyResultCaption = "&Kopiëren";

// The design font and the pixel height it is given on this screen.
HFONT windowFont(double scale, std::uint8_t style) {
    return CreateFontW(
        -window_scale::fontPixelHeight(scale), 0, 0, 0, (style & wd::kBold) ? FW_BOLD : FW_NORMAL,
        FALSE, (style & wd::kUnderline) ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

SIZE textExtent(HFONT font, const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    size.cy = metrics.tmHeight;
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

// The main window's frame: scroll bars come and go with its size, as the contents need them.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// The frame around the designed client area at a density.
RECT frameAt(int pixelsPerInch) {
    const double scale = window_scale::scaleForDpi(pixelsPerInch);
    return frameAround(window_scale::scaledPixels(wd::kClientWidth, scale),
                       window_scale::scaledPixels(wd::kClientHeight, scale), kWindowStyle,
                       kWindowExStyle, pixelsPerInch);
}

// A result field is as wide as its text plus room for the caret, so that a selection shows.
constexpr int kCaretRoom = 2;

// Class and styles of each kind of control. Result fields are read-only edit controls without a
// border, so their text can be selected and copied; captions show "&" as it is.
struct ControlStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};
ControlStyle styleOf(const wd::Control& c) {
    if (wd::isEditField(c.kind)) {
        const DWORD tabStop = c.tabOrder == wd::kNoTabStop ? 0 : WS_TABSTOP;
        return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | tabStop, WS_EX_CLIENTEDGE};
    }
    if (c.kind == wd::Kind::Result) return {WC_EDITW, ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL, 0};
    return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
}

}  // namespace

// The window as count entry sees it.
class TForm1::View : public count_entry::CountEntryView {
  public:
    explicit View(TForm1& form) : form_(form) {}

    std::string countText(count_entry::CountField field) const override {
        return narrowed(windowText(form_.countEdit(field)));
    }

    // An edit control announces a change for every text set, even the same one; comparing first
    // keeps the promise that only a different text runs the change handler.
    void setCountText(count_entry::CountField field, std::string_view text) override {
        HWND edit = form_.countEdit(field);
        const std::wstring newText = widened(text);
        if (windowText(edit) != newText) SetWindowTextW(edit, newText.c_str());
    }

    void showTotals(std::string_view indexTotaal, std::string_view refTotaal) override {
        const std::string_view totals[] = {indexTotaal, refTotaal};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::wstring text = widened(totals[i]);
            if (windowText(form_.totalEdits_[i]) != text)
                SetWindowTextW(form_.totalEdits_[i], text.c_str());
        }
    }

    void showResults(const ResultTexts& texts) override {
        for (std::size_t i = 0; i < texts.size(); ++i) form_.showResultText(i, texts[i]);
    }

    void showInvalidInput(std::string_view message) override {
        ShowDutchMessage(widened(message), count_entry::kInvalidInputDialogType,
                         count_entry::kInvalidInputButtons, 0);
    }

    void showApplicationTitle(std::string_view title) override {
        setApplicationTitle(widened(title));
    }

    // The window is not shown yet: the field gets the focus when the window is activated.
    void focusFirstCountField() override {
        form_.savedFocus_ = form_.countEdit(count_entry::CountField::IndexAan);
        form_.lastCount_ = form_.savedFocus_;
        SendMessageW(form_.savedFocus_, EM_SETSEL, 0, -1);
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(HWND owner, TForm1** reference, const CreationHandler& onCreate,
               std::optional<int> pixelsPerInch)
    : view_(std::make_unique<View>(*this)),
      model_(std::make_unique<count_entry::CountEntry>(*view_)) {
    if (reference != nullptr) *reference = this;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(instance, {kMainWindowClass, procedure, applicationIcon(instance, false),
                                   applicationIcon(instance, true),
                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    // Result texts are measured here, in the plain font of the density the window is laid out at.
    measuring_ = CreateCompatibleDC(nullptr);
    readDecimalSeparator();

    // Made at the system's density, or the one asked for; a window that opens on a monitor of
    // another density is laid out at that one below.
    const RECT frame = frameAt(pixelsPerInch.value_or(systemPixelsPerInch()));
    const std::wstring caption = widened(wd::kCaption);
    CreateWindowExW(kWindowExStyle, kMainWindowClass, caption.c_str(), kWindowStyle, wd::kFrameLeft,
                    wd::kFrameTop, frame.right - frame.left, frame.bottom - frame.top, owner,
                    nullptr, instance, this);
    if (window_ == nullptr) {
        releaseDrawingObjects();
        throw std::runtime_error("The main window could not be created");
    }
    try {
        buildControls();
    } catch (...) {
        // A half-built window goes quietly: it is no longer this object's, and closing it must
        // not end the program's message loop before the failure has been shown.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
        releaseDrawingObjects();
        throw;
    }
    layOutAt(pixelsPerInch.value_or(windowPixelsPerInch(window_)));
    const RECT laidOut = frameAt(pixelsPerInch_);
    SetWindowPos(window_, nullptr, 0, 0, laidOut.right - laidOut.left, laidOut.bottom - laidOut.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    built_ = true;
    // The first window built is the program's main window: its messages are owned by it.
    if (applicationMainWindow() == nullptr) setApplicationMainWindow(window_);
    updateScrollBars();

    count_entry::CreationHandler creationHandler;
    if (onCreate) creationHandler = [this, &onCreate] { onCreate(*this); };
    model_->startUp([](std::exception_ptr error) { ShowDefaultErrorDisplay(error); },
                    creationHandler);
}

TForm1::~TForm1() {
    if (window_ != nullptr) {
        if (applicationMainWindow() == window_) setApplicationMainWindow(nullptr);
        DestroyWindow(window_);
    }
    releaseDrawingObjects();
}

void TForm1::releaseDrawingObjects() {
    if (measuring_ != nullptr) DeleteDC(measuring_);
    measuring_ = nullptr;
    for (HFONT& font : fonts_) {
        if (font != nullptr) DeleteObject(font);
        font = nullptr;
    }
}

// The controls in their kinds and roles; their fonts, sizes and places come with the density.
void TForm1::buildControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        const ControlStyle kind = styleOf(c);
        const std::wstring text = widened(c.text);
        HWND control = CreateWindowExW(
            kind.exStyle, kind.windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | kind.style, 0, 0,
            0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
            instance, nullptr);
        if (control == nullptr) throw std::runtime_error("A control could not be created");
        controls_[i] = control;

        if (const auto captions = control_captions::captionsOf(c)) {
            accessibleNames_[i] = widened(control_captions::accessibleNameOf(*captions));
            accessibleDescriptions_[i] =
                widened(control_captions::accessibleDescriptionOf(*captions));
        }
        if (wd::holdsValue(c.kind)) {
            SetWindowSubclass(control, fieldProcedure, kFieldSubclassId,
                              reinterpret_cast<DWORD_PTR>(this));
        }
        if (c.kind == wd::Kind::Count) {
            SendMessageW(control, EM_LIMITTEXT, wd::kCountMaxLength, 0);
            // No input method: typed text comes in as characters the key rule judges.
            ImmAssociateContext(control, nullptr);
        }
    }
    for (std::size_t i = 0; i < wd::kCountEditIndices.size(); ++i)
        countEdits_[i] = controls_[wd::kCountEditIndices[i]];
    for (std::size_t i = 0; i < wd::kTotalEditIndices.size(); ++i)
        totalEdits_[i] = controls_[wd::kTotalEditIndices[i]];
    for (std::size_t r = 0; r < wd::kResultLabelIndices.size(); ++r)
        resultFields_[r] = controls_[wd::kResultLabelIndices[r]];

    // Tab visits the tab stops in their order: the system follows the order of the windows.
    HWND previous = HWND_TOP;
    for (const std::string_view name : count_entry::kTabChain) {
        HWND stop = control(name);
        SetWindowPos(stop, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = stop;
    }
}

// Fonts, sizes and places from the design at a density, the same for a new window as for one
// moved to a monitor of another density: captions take the size of their text in the new font,
// results that of the text they show. The contents are placed unscrolled.
void TForm1::layOutAt(int pixelsPerInch) {
    pixelsPerInch_ = pixelsPerInch;
    scale_ = window_scale::scaleForDpi(pixelsPerInch);
    auto scaled = [this](int pixels) { return window_scale::scaledPixels(pixels, scale_); };
    decltype(fonts_) fonts;
    for (std::size_t style = 0; style < fonts.size(); ++style)
        fonts[style] = windowFont(scale_, static_cast<std::uint8_t>(style));
    SelectObject(measuring_, fonts[wd::kPlain]);

    // The contents reach as far as the design, or a control made a pixel larger by its font.
    contentWidth_ = scaled(wd::kContentWidth);
    contentHeight_ = scaled(wd::kContentHeight);
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        HWND control = controls_[i];
        HFONT font = fonts[c.style & (wd::kBold | wd::kUnderline)];
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        int left = scaled(c.edge), width = scaled(c.width), height = scaled(c.height);
        if (!wd::isEditField(c.kind)) {
            // Labels take the size of their text; a scaled font may need a pixel more height.
            const SIZE extent = textExtent(font, windowText(control));
            width = extent.cx + (c.kind == wd::Kind::Result ? kCaretRoom : 0);
            height = std::max(height, static_cast<int>(extent.cy));
            if (c.style & wd::kRightJustify) left -= width;
        }
        // A new font gives an edit control the margins of that font: results have none.
        if (c.kind == wd::Kind::Result)
            SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        SetWindowPos(control, nullptr, left, scaled(c.top), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        contentWidth_ = std::max(contentWidth_, left + width);
        contentHeight_ = std::max(contentHeight_, scaled(c.top) + height);
    }
    for (std::size_t r = 0; r < wd::kResultLabelIndices.size(); ++r)
        resultRightEdges_[r] = scaled(wd::kControls[wd::kResultLabelIndices[r]].edge);
    scrollX_ = scrollY_ = 0;

    // The old fonts go once no control and no measuring uses them.
    for (HFONT old : fonts_)
        if (old != nullptr) DeleteObject(old);
    fonts_ = fonts;
}

// Moved to a monitor of another density, or the monitor's density changed: laid out as a window
// made there, in the frame the system suggests (which keeps the window under the mouse while it
// is dragged across), and scrolled as far into its contents as before.
void TForm1::changeDensity(int pixelsPerInch, const RECT& suggestedFrame) {
    if (pixelsPerInch <= 0) return;
    const int oldPixelsPerInch = pixelsPerInch_;
    const POINT scrolled = {scrollX_, scrollY_};
    layOutAt(pixelsPerInch);
    SetWindowPos(window_, nullptr, suggestedFrame.left, suggestedFrame.top,
                 suggestedFrame.right - suggestedFrame.left,
                 suggestedFrame.bottom - suggestedFrame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window's size may be the same while its contents' is not.
    updateScrollBars();
    scrollBy(MulDiv(scrolled.x, pixelsPerInch, oldPixelsPerInch),
             MulDiv(scrolled.y, pixelsPerInch, oldPixelsPerInch));
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND TForm1::control(std::string_view name) const {
    for (std::size_t i = 0; i < wd::kControls.size(); ++i)
        if (wd::kControls[i].name == name) return controls_[i];
    return nullptr;
}

HWND TForm1::countEdit(count_entry::CountField field) const {
    return countEdits_[static_cast<std::size_t>(field)];
}

IAccessible* TForm1::accessibleObject(HWND field) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == field && !accessibleNames_[i].empty())
            return namedAccessibleObject(field, accessibleNames_[i], accessibleDescriptions_[i]);
    }
    return nullptr;
}

void TForm1::FormCreate() { model_->FormCreate(); }

void TForm1::Calc() { model_->Calc(); }

void TForm1::readDecimalSeparator() {
    wchar_t symbol[8] = {};
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, std::size(symbol));
    const std::wstring_view setting(symbol, length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    model_->setDecimalSeparator(DecimalSeparator(narrowed(setting)));
}

void TForm1::showResultText(std::size_t index, std::string_view text) {
    HWND field = resultFields_[index];
    const std::wstring newText = widened(text);
    if (windowText(field) == newText) return;
    // The field takes the width of its text and keeps its right edge: it grows to the left.
    // Measured in a device context kept for it: making one per text costs more than the rest.
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(measuring_, newText.c_str(), static_cast<int>(newText.size()), &extent);
    const int width = extent.cx + kCaretRoom;
    RECT r;
    GetWindowRect(field, &r);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    if (r.right - r.left != width) {
        // Moved without drawing: the new text below draws the field once. What a shorter field
        // leaves uncovered is the window's own background again, and must be painted as such.
        SetWindowPos(field, nullptr, resultRightEdges_[index] - scrollX_ - width, r.top, width,
                     r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        InvalidateRect(window_, &r, TRUE);
    }
    SetWindowTextW(field, newText.c_str());
}

LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guardedProcedure([&]() -> LRESULT {
        if (message == WM_NCCREATE) {
            auto* form =
                static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            form->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        return form->handleMessage(message, wParam, lParam);
    });
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (!built_) return 0;
            if (const auto field =
                    count_entry::countFieldOf<HWND>(controls_, reinterpret_cast<HWND>(lParam))) {
                if (HIWORD(wParam) == EN_CHANGE) model_->IndexAanEditChange(*field);
                if (HIWORD(wParam) == EN_SETFOCUS) enteredCountField(countEdit(*field));
            }
            return 0;
        case WM_SIZE:
            updateScrollBars();
            return 0;
        case WM_DPICHANGED:
            changeDensity(announcedPixelsPerInch(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            scrollWith(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
            scrollBy(0, lines * window_scale::scaledPixels(wd::kTextHeight, scale_));
            return 0;
        }
        case WM_SETTINGCHANGE:
            // A change of the regional settings: the results are rewritten with the new symbol.
            if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                readDecimalSeparator();
                Calc();
            }
            return 0;
        case WM_ACTIVATE:
            // Leaving and coming back keeps the field the user was in.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus))
                    savedFocus_ = focus;
            } else if (savedFocus_ != nullptr) {
                SetFocus(savedFocus_);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The application window stands for the program on the taskbar: it is minimised, and
            // the main window, owned by it, is hidden with it.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(window_, GW_OWNER) != nullptr) {
                ShowWindow(GetWindow(window_, GW_OWNER), SW_MINIMIZE);
                return 0;
            }
            break;
        case WM_CLOSE:
            // A message or an error box is answered first: the handler that showed it is still
            // running, on this window.
            if (modalWindowIsUp()) return 0;
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR form) {
    return guardedProcedure([&] {
        return reinterpret_cast<TForm1*>(form)->handleFieldMessage(field, message, wParam, lParam);
    });
}

LRESULT TForm1::handleFieldMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool isCount =
        std::find(countEdits_.begin(), countEdits_.end(), field) != countEdits_.end();
    if (const auto result = std::find(resultFields_.begin(), resultFields_.end(), field);
        result != resultFields_.end()) {
        const auto index = static_cast<std::size_t>(result - resultFields_.begin());
        if (const auto answer = handleResultMessage(field, index, message, wParam, lParam))
            return *answer;
    }
    switch (message) {
        case WM_CHAR:
            // Typed characters and control codes as the keyboard delivers them: Ctrl+C, V, X and
            // Z arrive as 3, 22, 24 and 26 and are dropped; Backspace and Ctrl+H both give 8.
            if (isCount && !count_entry::typedCharacterPasses(static_cast<char32_t>(wParam)))
                return 0;
            break;
        case WM_UNICHAR:
            // Characters sent as UTF-32 by input tools: judged as typed ones. Asked whether the
            // field takes them at all, it says yes.
            if (wParam == UNICODE_NOCHAR) return TRUE;
            if (isCount) {
                if (count_entry::typedCharacterPasses(static_cast<char32_t>(wParam)))
                    return DefSubclassProc(field, WM_CHAR, wParam, lParam);
                return FALSE;
            }
            break;
        case WM_IME_CHAR:
            if (isCount) {
                if (count_entry::typedCharacterPasses(static_cast<char32_t>(wParam)))
                    return DefSubclassProc(field, WM_CHAR, wParam, lParam);
                return 0;
            }
            break;
        case WM_GETOBJECT:
            for (std::size_t i = 0; i < controls_.size(); ++i) {
                if (controls_[i] != field || accessibleNames_[i].empty()) continue;
                if (const LRESULT answer = answerWithAccessibleName(
                        field, wParam, lParam, accessibleNames_[i], accessibleDescriptions_[i]))
                    return answer;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, fieldProcedure, kFieldSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

// Results keep no focus, so that digits typed after a click on one still go to the count field
// the user was in; a result is copied whole through its context menu. Other messages are left
// to what every field does.
std::optional<LRESULT> TForm1::handleResultMessage(HWND field, std::size_t index, UINT message,
                                                   WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return 0;
        case WM_RBUTTONUP:
            // The system turns it into WM_CONTEXTMENU; the edit control's own menu would take
            // the focus.
            return DefWindowProcW(field, message, wParam, lParam);
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        case WM_SETFOCUS:
            SetFocus(lastCountField());
            return 0;
        case WM_CONTEXTMENU:
            showResultMenu(field, index, lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

void TForm1::showResultMenu(HWND field, std::size_t index, LPARAM where) {
    POINT at = {GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard: below the result
        RECT r;
        GetWindowRect(field, &r);
        at = {r.left, r.bottom};
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) throw std::runtime_error("The result's menu could not be made");
    constexpr UINT kCopy = 1;
    const std::wstring caption = widened(kCopyResultCaption);
    AppendMenuW(menu, MF_STRING, kCopy, caption.c_str());
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopy) copyResult(index);
}

void TForm1::copyResult(std::size_t index) const {
    const std::wstring text = windowText(resultFields_[index]);
    if (!OpenClipboard(window_)) return;  // another program holds it: nothing is copied
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

HWND TForm1::lastCountField() const {
    return lastCount_ != nullptr ? lastCount_ : countEdit(count_entry::CountField::IndexAan);
}

// A count field entered by Tab or a click: remembered, and scrolled into view.
void TForm1::enteredCountField(HWND field) {
    lastCount_ = field;
    RECT r, client;
    GetWindowRect(field, &r);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(window_, &client);
    int dx = 0, dy = 0;
    if (r.right > client.right) dx = r.right - client.right;
    if (r.left - dx < 0) dx = r.left;
    if (r.bottom > client.bottom) dy = r.bottom - client.bottom;
    if (r.top - dy < 0) dy = r.top;
    scrollBy(dx, dy);
}

// The contents scroll when the client area is smaller than they are: a bar appears for each
// direction that needs one, and a larger window shows them from the top-left corner again.
void TForm1::updateScrollBars() {
    if (updatingScrollBars_ || window_ == nullptr || !built_) return;
    updatingScrollBars_ = true;
    // A bar that comes or goes changes the client area, and so perhaps the other bar's need.
    for (int pass = 0; pass < 3; ++pass) {
        RECT before;
        GetClientRect(window_, &before);
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        info.nMax = contentWidth_ - 1;
        info.nPage = static_cast<UINT>(before.right);
        SetScrollInfo(window_, SB_HORZ, &info, FALSE);
        info.nMax = contentHeight_ - 1;
        info.nPage = static_cast<UINT>(before.bottom);
        SetScrollInfo(window_, SB_VERT, &info, FALSE);
        RECT after;
        GetClientRect(window_, &after);
        if (EqualRect(&before, &after)) break;
    }
    updatingScrollBars_ = false;
    scrollBy(0, 0);  // keeps the position within the new range
}

void TForm1::scrollBy(int dx, int dy) {
    RECT client;
    GetClientRect(window_, &client);
    const int x = std::clamp(scrollX_ + dx, 0, std::max(0, contentWidth_ - int(client.right)));
    const int y = std::clamp(scrollY_ + dy, 0, std::max(0, contentHeight_ - int(client.bottom)));
    if (x != scrollX_ || y != scrollY_) {
        ScrollWindowEx(window_, scrollX_ - x, scrollY_ - y, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        scrollX_ = x;
        scrollY_ = y;
    }
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, scrollX_, 0};
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void TForm1::scrollWith(int bar, WORD request) {
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    const int line = window_scale::scaledPixels(wd::kTextHeight, scale_);
    const int page = static_cast<int>(info.nPage);
    int target = info.nPos;
    switch (request) {
        case SB_LINEUP: target -= line; break;
        case SB_LINEDOWN: target += line; break;
        case SB_PAGEUP: target -= page; break;
        case SB_PAGEDOWN: target += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: target = info.nTrackPos; break;
        case SB_TOP: target = info.nMin; break;
        case SB_BOTTOM: target = info.nMax; break;
        default: return;
    }
    if (bar == SB_HORZ)
        scrollBy(target - scrollX_, 0);
    else
        scrollBy(0, target - scrollY_);
}
