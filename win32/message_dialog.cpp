// The message dialog on Win32: measured in the system's message font at 96 pixels per inch,
// laid out and placed by the shared rules, rescaled to the density of the monitor it is on (again
// when that changes), run modally.
#include "win32/message_dialog.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "win32/application_window.h"
#include "win32/default_error_display.h"
#include "win32/modal_state.h"
#include "win32/window_class.h"
#include "win32/window_density.h"
#include "window_model/message_layout.h"
#include "windows/text_encoding.h"

namespace ml = message_layout;
namespace md = message_dialog;

namespace {

// The dialog's window and what it holds. Whatever way the dialog ends, a failure halfway
// included, the window goes before the form it points to, and the font with it.
struct MessageForm {
    HWND window = nullptr;
    HFONT font = nullptr;
    // The layout at 96 pixels per inch, where the window's corner goes, and the density that the
    // system gives its message font at.
    ml::MessageLayout layout;
    ml::Placement placement;
    int systemPixelsPerInch = ml::kDesignPixelsPerInch;
    HWND image = nullptr;  // the icon's control, when there is an icon
    HICON icon = nullptr;
    HWND text = nullptr;
    std::vector<HWND> buttons;
    std::vector<int> results;
    std::vector<std::string> captions;  // UTF-8, for the accelerator rule
    std::optional<std::size_t> defaultButton;
    std::optional<std::size_t> cancelButton;
    int result = mrNone;
    bool closed = false;

    MessageForm() = default;
    MessageForm(const MessageForm&) = delete;
    MessageForm& operator=(const MessageForm&) = delete;
    ~MessageForm() {
        if (window != nullptr) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
        if (font != nullptr) DeleteObject(font);
    }
};

const wchar_t* systemIconOf(std::uint8_t dialogType) {
    switch (md::iconOf(dialogType)) {
        case md::MessageIcon::Warning:
            return IDI_WARNING;
        case md::MessageIcon::Error:
            return IDI_ERROR;
        case md::MessageIcon::Information:
            return IDI_INFORMATION;
        case md::MessageIcon::Question:
            return IDI_QUESTION;
        case md::MessageIcon::None:
            break;
    }
    return nullptr;
}

std::wstring titleOf(std::uint8_t dialogType) {
    return widened(md::shownTitleOf(dialogType, narrowed(applicationTitle())));
}

// The system's message font, with its height at `dpi` instead of the screen's.
HFONT messageFontAt(int dpi, int screenDpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = ml::mulDiv(font.lfHeight, dpi, screenDpi);
    return CreateFontIndirectW(&font);
}

ml::Size textSize(HDC dc, const std::wstring& text, UINT format, int width = 0) {
    RECT r = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

// The dialog's style: a dialog frame, with no icon in the title bar.
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The frame, in screen coordinates, around the client area laid out at that density.
RECT frameAt(const MessageForm& form, int pixelsPerInch) {
    const ml::Size client =
        ml::scaledSize(form.layout.client, pixelsPerInch, ml::kDesignPixelsPerInch);
    const RECT frame =
        frameAround(client.width, client.height, kFormStyle, kFormExStyle, pixelsPerInch);
    const ml::Margins margins = {-frame.left, -frame.top, frame.right - client.width,
                                 frame.bottom - client.height};
    const ml::Point corner = ml::framedPosition(form.placement, margins);
    return {corner.x, corner.y, corner.x + frame.right - frame.left,
            corner.y + frame.bottom - frame.top};
}

// The font, sizes and places of the controls at a density, the same for a new dialog as for one
// moved to a monitor of another density.
void layOutAt(MessageForm& form, int pixelsPerInch) {
    HFONT font = messageFontAt(pixelsPerInch, form.systemPixelsPerInch);
    auto place = [&](HWND control, const ml::Rect& designed) {
        const ml::Rect r = ml::scaledRect(designed, pixelsPerInch, ml::kDesignPixelsPerInch);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(control, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (form.image != nullptr) {
        place(form.image, form.layout.icon);
        // The icon's control takes the icon's own size when given it.
        SendMessageW(form.image, STM_SETICON, reinterpret_cast<WPARAM>(form.icon), 0);
    }
    place(form.text, form.layout.message);
    for (std::size_t i = 0; i < form.buttons.size(); ++i)
        place(form.buttons[i], form.layout.buttons[i]);
    if (form.font != nullptr) DeleteObject(form.font);
    form.font = font;
}

// On a monitor of another density: laid out as a dialog made there, in the frame the system
// suggests.
void changeDensity(MessageForm& form, int pixelsPerInch, const RECT& suggestedFrame) {
    if (pixelsPerInch <= 0) return;
    layOutAt(form, pixelsPerInch);
    SetWindowPos(form.window, nullptr, suggestedFrame.left, suggestedFrame.top,
                 suggestedFrame.right - suggestedFrame.left,
                 suggestedFrame.bottom - suggestedFrame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(form.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void press(const MessageForm& form, std::optional<std::size_t> button) {
    if (button) SendMessageW(form.buttons[*button], BM_CLICK, 0, 0);
}

LRESULT handleFormMessage(MessageForm& form, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            for (std::size_t i = 0; i < form.buttons.size(); ++i) {
                if (HIWORD(wParam) != BN_CLICKED || form.buttons[i] != HWND(lParam)) continue;
                if (form.results[i] != mrNone) {  // Help closes nothing
                    form.result = form.results[i];
                    form.closed = true;
                }
                return 0;
            }
            return 0;
        }
        case WM_DPICHANGED:
            changeDensity(form, announcedPixelsPerInch(wParam),
                          *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // The close box, Alt+F4 and the system menu all answer as Cancel does.
            form.result = mrCancel;
            form.closed = true;
            return 0;
        case WM_NCDESTROY:
            form.window = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guardedProcedure([&]() -> LRESULT {
        if (message == WM_NCCREATE) {
            auto* form =
                static_cast<MessageForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            form->window = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        auto* form = reinterpret_cast<MessageForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        return handleFormMessage(*form, window, message, wParam, lParam);
    });
}

// Keys the dialog decides itself, before the system's dialog navigation sees them: Esc presses
// the cancel button and nothing else, Enter the focused button (else the default one), and a
// letter alone or with Alt the leftmost button with that accelerator. Ctrl+letter arrives as a
// control code, which no caption's accelerator is.
bool handledKey(MessageForm& form, const MSG& msg) {
    if (msg.hwnd != form.window && GetAncestor(msg.hwnd, GA_ROOT) != form.window) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        press(form, form.cancelButton);
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        std::optional<std::size_t> target = form.defaultButton;
        for (std::size_t i = 0; i < form.buttons.size(); ++i)
            if (form.buttons[i] == GetFocus()) target = i;
        press(form, target);
        return true;
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const auto key = static_cast<char32_t>(msg.wParam);
        if (const auto button = md::buttonForAccelerator(form.captions, key)) {
            press(form, button);
            return true;
        }
    }
    return false;
}

// The dialog's sizes at 96 pixels per inch, measured in the system's message font, and the
// captions and results of its buttons.
ml::MessageMeasures measure(MessageForm& form, const std::wstring& message, bool hasIcon,
                            const std::vector<std::size_t>& kinds, int dpi) {
    HFONT designFont = messageFontAt(ml::kDesignPixelsPerInch, dpi);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, designFont);
    ml::MessageMeasures measures;
    measures.hasIcon = hasIcon;
    measures.screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    measures.oneLineText = textSize(dc, message, DT_SINGLELINE);
    const std::optional<int> wrapWidth =
        ml::wrapWidthFor(measures.oneLineText.width, measures.screen.width);
    if (wrapWidth)
        measures.wrappedTextHeight = textSize(dc, message, DT_WORDBREAK, *wrapWidth).height;
    std::vector<ml::Size> captions;
    for (const std::size_t kind : kinds) {
        form.captions.push_back(md::dutchCaptionOf(kind));
        form.results.push_back(md::kButtonKinds[kind].result);
        captions.push_back(textSize(dc, widened(form.captions.back()), DT_SINGLELINE));
    }
    measures.largestButton = ml::largestButtonFor(captions);
    measures.buttonCount = static_cast<int>(kinds.size());
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    DeleteObject(designFont);
    return measures;
}

// The dialog's window and controls, laid out and scaled to the density of the monitor it opens on
// (or the one asked for), hidden; throws when the system refuses one of them.
void create(MessageForm& form, const std::wstring& message, std::uint8_t dialogType,
            ButtonSet buttons, const std::vector<std::size_t>& kinds, HWND owner, int x, int y,
            std::optional<int> pixelsPerInch) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    form.placement.frame = form.layout.centredPosition;
    form.placement = ml::placedAt(form.placement, x, y);
    const RECT frame = frameAt(form, pixelsPerInch.value_or(form.systemPixelsPerInch));
    const std::wstring title = titleOf(dialogType);
    form.window = CreateWindowExW(kFormExStyle, kMessageFormClass, title.c_str(), kFormStyle,
                                  frame.left, frame.top, frame.right - frame.left,
                                  frame.bottom - frame.top, owner, nullptr, instance, &form);
    if (form.window == nullptr)
        throw std::runtime_error("The message could not be shown (" +
                                 std::to_string(GetLastError()) + ")");

    auto child = [&](const wchar_t* cls, const std::wstring& text, DWORD childStyle, int id) {
        HWND control = CreateWindowExW(
            0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | childStyle, 0, 0, 0, 0, form.window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control == nullptr)
            throw std::runtime_error("The message could not be shown (" +
                                     std::to_string(GetLastError()) + ")");
        return control;
    };
    if (const wchar_t* icon = systemIconOf(dialogType)) {
        form.image = child(L"STATIC", L"", SS_ICON, kMessageIconId);
        form.icon = LoadIconW(nullptr, icon);
    }
    form.text = child(L"STATIC", message, form.layout.wrapped ? SS_LEFT : SS_LEFTNOWORDWRAP,
                      kMessageTextId);
    const auto defaultKind = md::defaultButtonKindOf(buttons);
    const auto cancelKind = md::cancelButtonKindOf(buttons);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool isDefault = defaultKind == kinds[i];
        form.buttons.push_back(child(L"BUTTON", widened(form.captions[i]),
                                     WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                     kFirstButtonId + static_cast<int>(kinds[i])));
        if (isDefault) form.defaultButton = i;
        if (cancelKind == kinds[i]) form.cancelButton = i;
    }

    const int laidOutAt = pixelsPerInch.value_or(windowPixelsPerInch(form.window));
    layOutAt(form, laidOutAt);
    const RECT laidOut = frameAt(form, laidOutAt);
    SetWindowPos(form.window, nullptr, laidOut.left, laidOut.top, laidOut.right - laidOut.left,
                 laidOut.bottom - laidOut.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows the dialog and runs its loop until it closes; the owner takes no input meanwhile.
int runModal(MessageForm& form, HWND owner) {
    const ModalWindowScope modal;
    const bool ownerWasEnabled = owner != nullptr && !EnableWindow(owner, FALSE);
    ShowWindow(form.window, SW_SHOWNORMAL);
    if (!form.buttons.empty()) SetFocus(form.buttons.front());  // the first button comes first
    MSG msg;
    bool quit = false;
    while (!form.closed) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            break;
        }
        if (handledKey(form, msg) || IsDialogMessageW(form.window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner is enabled before the dialog goes, so that the focus returns to it.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
    return form.closed ? form.result : mrCancel;
}

// The program's main window owns its messages, whichever window happens to be active; before
// there is one, the active window does.
HWND dialogOwner() {
    HWND main = applicationMainWindow();
    return main != nullptr && IsWindow(main) ? main : GetActiveWindow();
}

}  // namespace

int ShowDutchMessage(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                     std::int32_t helpContext) {
    return ShowDutchMessageAt(message, dialogType, buttons, helpContext, -1, -1);
}

namespace {

int showDutchMessage(std::wstring_view messageText, std::uint8_t dialogType, ButtonSet buttons,
                     int x, int y, std::optional<int> pixelsPerInch) {
    registerWindowClass(GetModuleHandleW(nullptr),
                        {kMessageFormClass, formProcedure, nullptr, nullptr,
                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    const std::wstring message(messageText);
    const std::vector<std::size_t> kinds = md::buttonKindsOf(buttons);
    MessageForm form;
    form.systemPixelsPerInch = systemPixelsPerInch();
    // Laid out as at 96 pixels per inch, then rescaled to the density the dialog is shown at.
    form.layout = ml::layOutMessage(measure(form, message, systemIconOf(dialogType) != nullptr,
                                            kinds, form.systemPixelsPerInch));
    HWND owner = dialogOwner();
    create(form, message, dialogType, buttons, kinds, owner, x, y, pixelsPerInch);
    return runModal(form, owner);
}

}  // namespace

int ShowDutchMessageAt(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                       std::int32_t /*helpContext: no help system*/, int x, int y) {
    return showDutchMessage(message, dialogType, buttons, x, y, std::nullopt);
}

int ShowDutchMessageAtDensity(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                              int x, int y, int pixelsPerInch) {
    return showDutchMessage(message, dialogType, buttons, x, y, pixelsPerInch);
}
