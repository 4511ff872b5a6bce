// A test fixture: the application window and the main window on it, shown as the program shows
// them, and both gone again after each test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "win32/application_window.h"
#include "win32/main_window.h"

class ShownMainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        owner_ = createApplicationWindow(GetModuleHandleW(nullptr));
        ASSERT_NE(owner_, nullptr);
        form_ = std::make_unique<TForm1>(owner_, &Form1);
        setApplicationMainWindow(form_->handle());
        ShowWindow(form_->handle(), SW_SHOWNORMAL);
    }
    void TearDown() override {
        form_.reset();
        Form1 = nullptr;
        destroyApplicationWindow();
        discardQuitRequest();
    }

    HWND owner_ = nullptr;
    std::unique_ptr<TForm1> form_;
};
