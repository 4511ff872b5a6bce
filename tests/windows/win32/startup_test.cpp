// The start-up sequence in Win32: the error boxes for a window that cannot be built and for a
// failure inside a window procedure.
#include "win32/startup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>

#include "modal_watcher.h"
#include "win32/application_window.h"
#include "win32/main_window.h"

namespace {

// The system's message box reads its text from this control.
constexpr int kMessageBoxText = 0xFFFF;

TEST(Win32Startup, AMainWindowThatCannotBeBuiltGivesApplicationErrorAndExitCode1) {
    std::wstring text;
    // The watcher is set before the run because the error box is modal: runEffectmaten does not
    // return until the box closes, so only this callback can read its text and press OK. "#32770"
    // is the system's window class for dialogs.
    whenShown(
        L"#32770",
        [&](HWND box) {
            text = textOf(GetDlgItem(box, kMessageBoxText));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        },
        L"Application Error");
    // The factory throws in place of building a window. Its message has no full stop, and the box
    // is expected to add one.
    const int exitCode = runEffectmaten(
        [](HWND) -> std::unique_ptr<TForm1> { throw std::runtime_error("Geen venster"); });
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(text, L"Geen venster.");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(applicationWindow(), nullptr);
}

TEST(Win32Startup, ANormalCloseEndsWithExitCode0) {
    // The close is posted, not sent, so the callback returns before the window handles it.
    whenShown(L"TForm1", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); });
    EXPECT_EQ(runEffectmaten(), 0);
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(Form1, nullptr);
}

TEST(Win32Startup, AFailureInTheCreationHandlerIsShownAndTheWindowBuiltAllTheSame) {
    // This test constructs the form directly instead of calling runEffectmaten, so it creates the
    // owner window itself and must also destroy it.
    HWND owner = createApplicationWindow(GetModuleHandleW(nullptr));
    std::wstring text, title;
    whenShown(L"#32770", [&](HWND box) {
        title = textOf(box);
        text = textOf(GetDlgItem(box, kMessageBoxText));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    TForm1* announced = nullptr;
    bool announcedWhileCreating = false;
    // The handler compares the pointer while the constructor is still running, which proves that
    // the form's address was stored before the handler ran and threw.
    auto form = std::make_unique<TForm1>(owner, &announced, [&](TForm1& f) {
        announcedWhileCreating = announced == &f;
        throw std::logic_error("Out of range");
    });
    EXPECT_TRUE(watchedWindowWasShown());
    EXPECT_TRUE(announcedWhileCreating);
    EXPECT_EQ(text, L"Out of range.");
    EXPECT_EQ(title, applicationTitle());
    EXPECT_NE(form->handle(), nullptr);
    // The form is released before the owner window it was given.
    form.reset();
    destroyApplicationWindow();
    discardQuitRequest();
}

}  // namespace
