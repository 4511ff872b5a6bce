// The Dutch message dialog in Win32, read and answered from inside its modal loop.
#include "win32/message_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "modal_watcher.h"
#include "refused_creation.h"
#include "win32/modal_state.h"
#include "window_model/message_layout.h"

namespace {

// Drives the modal message dialog from inside its own loop and compares what it shows and returns
// with the expected values. A callback handed to whenShown before the blocking call is run by that
// loop once the dialog is visible; it copies the window's state into locals of the test and posts
// the message that ends the dialog. The call then returns and the checks run on the copies, since
// the window itself is gone by then. The last test instead makes button creation fail and looks
// for anything left behind.
struct Seen {
    std::wstring title;
    std::wstring message;
    HICON icon = nullptr;
    bool titleBarIcon = true;
    std::vector<std::wstring> captions;
    std::vector<int> kinds;
    int defaultKind = -1;
    int focusedKind = -1;
};

// Records one button per call in the Seen that `target` points to. A button's kind is its control
// id less kFirstButtonId, and children with a lower id are passed over. Captions and kinds are
// pushed together, so the same index in both describes the same button.
BOOL CALLBACK collectButton(HWND child, LPARAM target) {
    auto& seen = *reinterpret_cast<Seen*>(target);
    const int id = GetDlgCtrlID(child);
    if (id < kFirstButtonId) return TRUE;
    seen.captions.push_back(textOf(child));
    seen.kinds.push_back(id - kFirstButtonId);
    // The low four bits of a button's style hold its type as a number, not as flags, so they are
    // masked out and compared whole.
    if ((GetWindowLongW(child, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON)
        seen.defaultKind = id - kFirstButtonId;
    if (GetFocus() == child) seen.focusedKind = id - kFirstButtonId;
    return TRUE;
}

// Must run on the dialog's own thread while it is up, because GetFocus reports only the calling
// thread's focus. Whatever is not found keeps its default: a null icon, or -1 for a kind.
Seen read(HWND dialog) {
    Seen seen;
    seen.title = textOf(dialog);
    seen.message = textOf(GetDlgItem(dialog, kMessageTextId));
    if (HWND image = GetDlgItem(dialog, kMessageIconId))
        seen.icon = reinterpret_cast<HICON>(SendMessageW(image, STM_GETICON, 0, 0));
    // A window with the dialog-modal frame style draws no icon in its title bar, so the style bit
    // stands for the icon's absence.
    seen.titleBarIcon = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) == 0;
    EnumChildWindows(dialog, collectButton, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

// Shows a dialog, reads it once it is up, then gives it `key` (a message to its focused button).
int showAndAnswer(DialogType type, ButtonSet buttons, Seen* seen, UINT message, WPARAM key) {
    // The pointer `seen` is copied into the callback, and its target outlives it because
    // ShowDutchMessage below returns only after the loop has ended.
    whenShown(kMessageFormClass, [=](HWND dialog) {
        *seen = read(dialog);
        // A close goes to the dialog itself, a key to the focused control, as typed input would.
        // Both are posted rather than sent, so the loop fetches them from the queue and can apply
        // its own key handling first.
        if (message == WM_CLOSE)
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        else
            PostMessageW(GetFocus(), message, key, 0);
    });
    const int result = ShowDutchMessage(L"Een &vraag && een antwoord", type, buttons, 0);
    // Without this a dialog that ended unread would leave `seen` at its defaults and only confuse
    // the checks that follow.
    EXPECT_TRUE(watchedWindowWasShown());
    return result;
}

TEST(Win32MessageDialog, TitlesIconsCaptionsAndDefaultsFollowTheRules) {
    // defaultKind counts as Seen::kinds does, from kFirstButtonId: a dialog with OK alone expects
    // 2, the id offset of that button.
    struct Case {
        DialogType type;
        ButtonSet buttons;
        const wchar_t* title;
        const wchar_t* icon;
        std::vector<std::wstring> captions;
        int defaultKind;
    };
    const Case cases[] = {
        {mtWarning, mbOK, L"Waarschuwing", IDI_WARNING, {L"OK"}, 2},
        {mtError, mbOK, L"Fout", IDI_ERROR, {L"OK"}, 2},
        {mtInformation, mbYes | mbNo, L"Informatie", IDI_INFORMATION, {L"&Ja", L"&Nee"}, 0},
        {mtConfirmation,
         mbYes | mbNo | mbCancel,
         L"Bevestiging",
         IDI_QUESTION,
         {L"&Ja", L"&Nee", L"&Annuleer"},
         0},
        {mtConfirmation,
         mbAbort | mbRetry | mbIgnore,
         L"Bevestiging",
         IDI_QUESTION,
         {L"Af&breken", L"&Opnieuw", L"Over&slaan"},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " buttons " << c.buttons);
        Seen seen;
        showAndAnswer(c.type, c.buttons, &seen, WM_CLOSE, 0);
        EXPECT_EQ(seen.title, c.title);
        // The single and the doubled ampersand must both reach the control exactly as passed.
        EXPECT_EQ(seen.message, L"Een &vraag && een antwoord");
        // System icons loaded with a null instance are shared, so loading one again gives the same
        // handle and comparing handles is enough.
        EXPECT_EQ(seen.icon, LoadIconW(nullptr, c.icon));
        EXPECT_FALSE(seen.titleBarIcon);
        EXPECT_EQ(seen.captions, c.captions);
        EXPECT_EQ(seen.defaultKind, c.defaultKind);
        EXPECT_EQ(seen.focusedKind, seen.kinds.front());  // the first button comes first
    }
    Seen custom;
    showAndAnswer(mtCustom, mbOK, &custom, WM_CLOSE, 0);
    EXPECT_EQ(custom.icon, nullptr);
}

TEST(Win32MessageDialog, KeysAndAcceleratorsPressTheirButtons) {
    struct Case {
        const char* what;
        ButtonSet buttons;
        UINT message;
        WPARAM key;
        int result;
    };
    // A row whose key presses nothing expects mrCancel, the answer to the close that follows.
    // Ctrl+N arrives as character 14, N being the fourteenth letter; with a No button present it
    // must still end in mrCancel and not mrNo.
    const Case cases[] = {
        {"Esc presses Cancel", mbYes | mbNo | mbCancel, WM_KEYDOWN, VK_ESCAPE, mrCancel},
        {"Esc presses No without Cancel", mbYes | mbNo, WM_KEYDOWN, VK_ESCAPE, mrNo},
        {"Esc presses nothing without a cancel button", mbAbort | mbRetry, WM_KEYDOWN, VK_ESCAPE,
         mrCancel},  // then the close below answers
        {"Enter presses the focused first button", mbYes | mbNo, WM_KEYDOWN, VK_RETURN, mrYes},
        {"a letter alone", mbYes | mbNo, WM_CHAR, L'n', mrNo},
        {"Alt and a letter", mbAbort | mbRetry | mbIgnore, WM_SYSCHAR, L'o', mrRetry},
        {"the leftmost of two with the letter", mbNo | mbIgnore, WM_CHAR, L'N', mrNo},
        {"Ctrl and a letter presses nothing", mbYes | mbNo | mbCancel, WM_CHAR, 14, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        whenShown(kMessageFormClass, [&](HWND dialog) {
            // Posted messages are fetched in the order they were posted, so the key must come
            // first. Esc on Yes and No then gives mrNo before the close could answer with
            // mrCancel.
            PostMessageW(GetFocus(), c.message, c.key, 0);
            // Closed in any case once the key has been handled: every close gives 2.
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(ShowDutchMessage(L"Vraag", mtConfirmation, c.buttons, 0), c.result);
    }
}

struct Shown {
    RECT frame = {};
    RECT client = {};  // in screen coordinates
};

Shown showAt(int x, int y) {
    Shown shown;
    whenShown(kMessageFormClass, [&](HWND dialog) {
        GetWindowRect(dialog, &shown.frame);
        GetClientRect(dialog, &shown.client);
        // GetClientRect starts at 0, 0 of the client area. Mapping to a null window turns that
        // into screen coordinates, with the rectangle passed as its two corner points.
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&shown.client), 2);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    ShowDutchMessageAt(L"Foutieve invoer!", mtError, mbOK, 0, x, y);
    EXPECT_TRUE(watchedWindowWasShown());
    return shown;
}

int screenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST(Win32MessageDialog, IsPlacedWhereTheLayoutRulesPutIt) {
    namespace ml = message_layout;
    struct Case {
        int x, y;
    };
    const int dpi = screenPixelsPerInch();
    // Covers -1 on both axes, on one and on neither, then zero and a negative value other than -1.
    for (const Case c :
         {Case{-1, -1}, Case{40, 30}, Case{40, -1}, Case{-1, 30}, Case{0, 0}, Case{-7, 500}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        const Shown shown = showAt(c.x, c.y);
        // Border widths measured on the real window, so the expectation holds whatever frame the
        // system draws: a frame starting at 100 around a client starting at 108 gives a left
        // margin of 8.
        const ml::Margins frame = {
            shown.client.left - shown.frame.left, shown.client.top - shown.frame.top,
            shown.frame.right - shown.client.right, shown.frame.bottom - shown.client.bottom};
        // The dialog is centred at its design size and then rescaled about its top-left corner.
        // Scaling up rounds each size by less than half a design pixel, so scaling back gives the
        // design size again.
        const ml::Size design = {
            ml::mulDiv(shown.client.right - shown.client.left, ml::kDesignPixelsPerInch, dpi),
            ml::mulDiv(shown.client.bottom - shown.client.top, ml::kDesignPixelsPerInch, dpi)};
        // Only the position is filled in. On a screen 1920 wide, a design width of 300 gives a
        // left edge of 810.
        ml::Placement centred;
        centred.frame = {(GetSystemMetrics(SM_CXSCREEN) - design.width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - design.height) / 2};
        const ml::Point want = ml::framedPosition(ml::placedAt(centred, c.x, c.y), frame);
        EXPECT_EQ(shown.frame.left, want.x);
        EXPECT_EQ(shown.frame.top, want.y);
    }
    // Centred, the framed window sits in the middle of the screen, to a pixel of rounding, at the
    // design density.
    if (dpi == ml::kDesignPixelsPerInch) {
        // At any other density the rescaling keeps the top-left corner fixed, which moves the
        // middle of the window away from the middle of the screen.
        const Shown centred = showAt(-1, -1);
        EXPECT_NEAR((centred.frame.left + centred.frame.right) / 2,
                    GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((centred.frame.top + centred.frame.bottom) / 2,
                    GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    }
}

TEST(Win32MessageDialog, IsScaledByTheScreensPixelsPerInch) {
    namespace ml = message_layout;
    const int dpi = screenPixelsPerInch();
    std::vector<RECT> buttons;
    RECT client = {};
    LOGFONTW font = {};
    whenShown(kMessageFormClass, [&](HWND dialog) {
        GetClientRect(dialog, &client);
        for (int kind = 0; kind < 16; ++kind) {
            RECT r = {};
            // An id without a button yields a null window, for which GetWindowRect fails, so only
            // the buttons present are collected.
            if (GetWindowRect(GetDlgItem(dialog, kFirstButtonId + kind), &r)) buttons.push_back(r);
        }
        GetObjectW(reinterpret_cast<HFONT>(
                       SendMessageW(GetDlgItem(dialog, kMessageTextId), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    ShowDutchMessage(L"Vraag", mtConfirmation, mbYes | mbNo | mbCancel, 0);
    // Fatal, because the loop below compares each button with the first one.
    ASSERT_EQ(buttons.size(), 3u);
    const int minWidth = ml::mulDiv(ml::kMinButtonWidth, dpi, ml::kDesignPixelsPerInch);
    const int minHeight = ml::mulDiv(ml::kMinButtonHeight, dpi, ml::kDesignPixelsPerInch);
    for (const RECT& b : buttons) {
        EXPECT_GE(b.right - b.left, minWidth);
        EXPECT_GE(b.bottom - b.top, minHeight);
        // Equal-sized after scaling.
        EXPECT_EQ(b.right - b.left, buttons.front().right - buttons.front().left);
        EXPECT_EQ(b.bottom - b.top, buttons.front().bottom - buttons.front().top);
    }
    // A client rectangle starts at zero, so its right edge is its width. The least width is two
    // margins, three buttons and the two gaps between them.
    EXPECT_GE(client.right,
              ml::mulDiv(2 * ml::kMargin + 3 * ml::kMinButtonWidth + 2 * ml::kButtonGap, dpi,
                         ml::kDesignPixelsPerInch));
    // The text in the system's message font at this screen's density.
    NONCLIENTMETRICSW metrics = {};
    // The size has to be set before the call, which uses it to tell which layout of the structure
    // it is given.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
}

BOOL CALLBACK findMessageForm(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (lstrcmpW(name, kMessageFormClass) == 0) *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// A dialog whose window exists but whose button the system refuses: the call fails, and leaves
// no window of it behind (which would point at the dialog's freed state) and no modal state.
TEST(Win32MessageDialog, AFailureHalfwayLeavesNoWindowBehind) {
    HWND owner = CreateWindowExW(0, L"Static", L"Eigenaar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(owner);
    {
        // The inner scope takes the hook away again before the checks on what was left behind,
        // while refused() is read with the object still alive. It also shows that the exception
        // came with a refused button.
        const RefusedCreation refused(L"Button");
        EXPECT_THROW(ShowDutchMessage(L"Vraag", mtConfirmation, mbYes | mbNo, 0),
                     std::runtime_error);
        EXPECT_TRUE(refused.refused());
    }
    HWND left = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMessageForm, reinterpret_cast<LPARAM>(&left));
    EXPECT_EQ(left, nullptr);
    EXPECT_FALSE(modalWindowIsUp());
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

}  // namespace
