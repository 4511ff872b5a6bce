// The main window on Win32: controls from the window description, count entry through the model.
#include "win32/main_window.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "win32/accessible_name.h"
#include "win32/application_window.h"
#include "win32/default_error_display.h"
#include "win32/message_dialog.h"
#include "win32/modal_state.h"
#include "win32/text_width.h"
#include "win32/window_class.h"
#include "win32/window_density.h"
#include "win32/window_text.h"
#include "window_model/control_captions.h"
#include "window_model/window_scale.h"
#include "windows/regional_settings.h"
#include "windows/text_encoding.h"

namespace wd = window_description;

TForm1* Form1 = nullptr;

namespace {

constexpr UINT_PTR kFieldSubclassId = 1;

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
        for (std::size_t i = 0; i < texts.size(); ++i)
            form_.resultLabels_[i].showText(widened(texts[i]));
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
        HWND first = form_.countEdit(count_entry::CountField::IndexAan);
        form_.focus_.startIn(first);
        SendMessageW(first, EM_SETSEL, 0, -1);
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
    registerWindowClass(
        instance, {kMainWindowClass, procedure, applicationIcon(instance, false),
                   applicationIcon(instance, true), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    readDecimalSeparator();

    // Made at the system's density, or the one asked for; a window that opens on a monitor of
    // another density is laid out at that one below.
    const RECT frame = frameAt(pixelsPerInch.value_or(systemPixelsPerInch()));
    const std::wstring caption = widened(wd::kCaption);
    CreateWindowExW(kWindowExStyle, kMainWindowClass, caption.c_str(), kWindowStyle, wd::kFrameLeft,
                    wd::kFrameTop, frame.right - frame.left, frame.bottom - frame.top, owner,
                    nullptr, instance, this);
    if (window_ == nullptr) throw std::runtime_error("The main window could not be created");
    try {
        buildControls();
    } catch (...) {
        // A half-built window goes quietly: it is no longer this object's, and closing it must
        // not end the program's message loop before the failure has been shown.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
        throw;
    }
    layOutAt(pixelsPerInch.value_or(windowPixelsPerInch(window_)));
    const RECT laidOut = frameAt(pixelsPerInch_);
    SetWindowPos(window_, nullptr, 0, 0, laidOut.right - laidOut.left, laidOut.bottom - laidOut.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    built_ = true;
    scrollArea_.attach(window_);
    // The first window built is the program's main window: its messages are owned by it.
    if (applicationMainWindow() == nullptr) setApplicationMainWindow(window_);
    scrollArea_.updateScrollBars();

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
    focus_.setFirstCountField(countEdit(count_entry::CountField::IndexAan));
    resultLabels_.reserve(wd::kResultLabelIndices.size());
    for (const std::size_t index : wd::kResultLabelIndices)
        resultLabels_.emplace_back(controls_[index], scrollArea_, resultTextWidth_, focus_);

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
    WindowFonts fonts(scale_);
    resultTextWidth_.setFont(fonts.of(wd::kPlain));

    // The contents reach as far as the design, or a control made a pixel larger by its font.
    int contentWidth = scaled(wd::kContentWidth);
    int contentHeight = scaled(wd::kContentHeight);
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        HWND control = controls_[i];
        HFONT font = fonts.of(c.style);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        RECT place;
        if (ResultLabel* result = resultLabelOf(control)) {
            place = result->placeRightEdge(scaled(c.edge), scaled(c.top), scaled(c.height));
        } else {
            int width = scaled(c.width), height = scaled(c.height);
            if (c.kind == wd::Kind::Caption) {
                // Captions take the size of their text; a scaled font may need a pixel more.
                const SIZE extent = textExtent(font, windowText(control));
                width = extent.cx;
                height = std::max(height, static_cast<int>(extent.cy));
            }
            place = {scaled(c.edge), scaled(c.top), scaled(c.edge) + width, scaled(c.top) + height};
            SetWindowPos(control, nullptr, place.left, place.top, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        contentWidth = std::max(contentWidth, static_cast<int>(place.right));
        contentHeight = std::max(contentHeight, static_cast<int>(place.bottom));
    }
    scrollArea_.setContents(contentWidth, contentHeight, scaled(wd::kTextHeight));

    // The old fonts go once no control and no measuring uses them.
    fonts_ = std::move(fonts);
}

// Moved to a monitor of another density, or the monitor's density changed: laid out as a window
// made there, in the frame the system suggests (which keeps the window under the mouse while it
// is dragged across), and scrolled as far into its contents as before.
void TForm1::changeDensity(int pixelsPerInch, const RECT& suggestedFrame) {
    if (pixelsPerInch <= 0) return;
    const int oldPixelsPerInch = pixelsPerInch_;
    const POINT scrolled = scrollArea_.position();
    layOutAt(pixelsPerInch);
    SetWindowPos(window_, nullptr, suggestedFrame.left, suggestedFrame.top,
                 suggestedFrame.right - suggestedFrame.left,
                 suggestedFrame.bottom - suggestedFrame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window's size may be the same while its contents' is not.
    scrollArea_.updateScrollBars();
    scrollArea_.scrollBy(MulDiv(scrolled.x, pixelsPerInch, oldPixelsPerInch),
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

void TForm1::readDecimalSeparator() { model_->setDecimalSeparator(userDecimalSeparator()); }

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
            scrollArea_.updateScrollBars();
            return 0;
        case WM_DPICHANGED:
            changeDensity(announcedPixelsPerInch(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            scrollArea_.scrollWith(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            scrollArea_.scrollByWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_SETTINGCHANGE:
            // A change of the regional settings: the results are rewritten with the new symbol.
            if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                readDecimalSeparator();
                Calc();
            }
            return 0;
        case WM_ACTIVATE:
            focus_.windowActivated(window_, LOWORD(wParam) != WA_INACTIVE);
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
            scrollArea_.attach(nullptr);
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
    if (ResultLabel* result = resultLabelOf(field)) {
        if (const auto answer = result->handleMessage(message, wParam, lParam)) return *answer;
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

// A count field entered by Tab or a click: remembered, and scrolled into view.
void TForm1::enteredCountField(HWND field) {
    focus_.enteredCountField(field);
    scrollArea_.scrollIntoView(field);
}

ResultLabel* TForm1::resultLabelOf(HWND control) {
    for (ResultLabel& label : resultLabels_)
        if (label.handle() == control) return &label;
    return nullptr;
}

void TForm1::copyResult(std::size_t index) const { resultLabels_[index].copyToClipboard(); }
