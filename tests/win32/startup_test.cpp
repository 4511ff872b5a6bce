// The start-up sequence in Win32: the error boxes for a window that cannot be built and for a
// failure inside a window procedure.
#include "win32/startup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "modal_watcher.h"
#include "refused_creation.h"
#include "win32/application_window.h"
#include "win32/default_error_display.h"
#include "win32/main_window.h"

namespace {

// The system's message box reads its text from this control.
constexpr int kMessageBoxText = 0xFFFF;

TEST(Win32Startup, AMainWindowThatCannotBeBuiltGivesApplicationErrorAndExitCode1) {
    std::wstring text;
    // The watch has to be set first, as the box runs its own loop inside runEffectmaten. The class
    // is the system's for dialogs in general, so the title narrows the match to the error box.
    whenShown(
        L"#32770",
        [&](HWND box) {
            text = textOf(GetDlgItem(box, kMessageBoxText));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        },
        L"Application Error");
    const int exitCode = runEffectmaten(
        [](HWND) -> std::unique_ptr<TForm1> { throw std::runtime_error("Geen venster"); });
    EXPECT_TRUE(watchedWindowWasShown());
    // The exception's text comes back with a full stop added: "Geen venster" is shown as "Geen
    // venster.".
    EXPECT_EQ(text, L"Geen venster.");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(applicationWindow(), nullptr);
}

TEST(Win32Startup, AControlThatCannotBeMadeGivesApplicationErrorUntilItIsAnswered) {
    // The main window exists when its first count field is refused: what it leaves behind must
    // neither touch the freed form nor end the box before the user has read it.
    std::wstring text;
    whenShown(
        L"#32770",
        [&](HWND box) {
            text = textOf(GetDlgItem(box, kMessageBoxText));
            // The answer is held back for 300 milliseconds while the box goes on dispatching,
            // which leaves time for a stray message from the half-built window to do its harm
            // before OK is pressed.
            answerLater(box, IDOK, 300);
        },
        L"Application Error");
    int exitCode = 0;
    {
        // With no creations allowed beforehand, the very first window of class Edit is refused.
        const RefusedCreation refused(L"Edit");
        exitCode = runEffectmaten();
        EXPECT_TRUE(refused.refused());
    }
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(text, L"A control could not be created.");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(applicationWindow(), nullptr);
    // Takes out any quit request still queued, which would otherwise end the modal loop of a later
    // test in this thread.
    discardQuitRequest();
}

TEST(Win32Startup, TheWindowOpensAsTheLauncherAsks) {
    struct Seen {
        bool mainVisible = false, zoomed = false, applicationIconic = false;
        bool mainVisibleWhenRestored = false;
        std::wstring firstResult;
    };
    // Reads through Form1, so it may run only from a watch callback, while the loop is going and
    // the form exists. After runEffectmaten returns, the values survive only in `seen`.
    auto readResults = [](Seen& seen) {
        seen.mainVisible = IsWindowVisible(Form1->handle());
        seen.zoomed = IsZoomed(Form1->handle());
        seen.applicationIconic = IsIconic(applicationWindow());
        seen.firstResult = textOf(Form1->control("I_RiscLabel"));
    };

    Seen maximised;
    whenShown(L"TForm1", [&](HWND window) {
        readResults(maximised);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(runEffectmaten({}, SW_SHOWMAXIMIZED), 0);
    EXPECT_TRUE(maximised.mainVisible);
    EXPECT_TRUE(maximised.zoomed);
    EXPECT_EQ(maximised.firstResult, L"?");

    // Minimised, the program is its taskbar button; restoring it brings the main window.
    Seen minimised;
    // Watches the application window, not TForm1: the main window is expected to be hidden here,
    // and whenShown matches visible windows only. A minimised window still counts as visible.
    whenShown(kApplicationWindowClass, [&](HWND application) {
        readResults(minimised);
        ShowWindow(application, SW_RESTORE);
        // ShowWindow delivers its messages before it returns, so the effect of the restore can be
        // read on the next line.
        minimised.mainVisibleWhenRestored = IsWindowVisible(Form1->handle());
        PostMessageW(Form1->handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(runEffectmaten({}, SW_SHOWMINNOACTIVE), 0);
    EXPECT_TRUE(minimised.applicationIconic);
    EXPECT_FALSE(minimised.mainVisible);
    EXPECT_TRUE(minimised.mainVisibleWhenRestored);
    EXPECT_EQ(minimised.firstResult, L"?");
}

TEST(Win32Startup, ANormalCloseEndsWithExitCode0) {
    whenShown(L"TForm1", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); });
    EXPECT_EQ(runEffectmaten(), 0);
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(Form1, nullptr);
}

TEST(Win32Startup, AFailureInTheCreationHandlerIsShownAndTheWindowBuiltAllTheSame) {
    HWND owner = createApplicationWindow(GetModuleHandleW(nullptr));
    std::wstring text, title;
    // Set before the form is built, because the handler's failure is shown from within the
    // constructor, which does not return until the box is answered.
    whenShown(L"#32770", [&](HWND box) {
        title = textOf(box);
        text = textOf(GetDlgItem(box, kMessageBoxText));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    TForm1* announced = nullptr;
    bool announcedWhileCreating = false;
    // By the time the handler runs, the constructor must already have written the form's address
    // to `announced`. The comparison is stored first because the throw ends the handler.
    auto form = std::make_unique<TForm1>(owner, &announced, [&](TForm1& f) {
        announcedWhileCreating = announced == &f;
        throw std::logic_error("Out of range");
    });
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_TRUE(announcedWhileCreating);
    EXPECT_EQ(text, L"Out of range.");
    EXPECT_EQ(title, applicationTitle());
    EXPECT_NE(form->handle(), nullptr);
    // The form goes before the application window that was given to it as owner.
    form.reset();
    destroyApplicationWindow();
    discardQuitRequest();
}

TEST(Win32Startup, AFailureInAWindowProcedureIsShownAndAnsweredThere) {
    struct Case {
        const char* what;
        std::function<void()> failure;
        const wchar_t* text;
    };
    // The rows cover the three ways an exception can be worded: its own message with a full stop,
    // a fixed text for bad_alloc, and a fixed text for a thrown value such as 42 that carries no
    // message.
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("Geen geheugen over"); },
         L"Geen geheugen over."},
        {"out of memory", [] { throw std::bad_alloc(); }, L"Out of memory."},
        {"no standard type", [] { throw 42; }, L"Unknown exception."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring text, title;
        // No title is given, so any dialog of this class matches; the title is compared afterwards
        // instead.
        whenShown(L"#32770", [&](HWND box) {
            title = textOf(box);
            text = textOf(GetDlgItem(box, kMessageBoxText));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        // What a window procedure's guard gives the system: the answer for a failed message.
        const LRESULT answer = guardedProcedure(
            [&]() -> LRESULT {
                c.failure();
                return 1;
            },
            -1);
        EXPECT_TRUE(watchedWindowWasShown());
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(title, applicationTitle());
    }
}

}  // namespace
