// Windows moved to a monitor of another density: after WM_DPICHANGED the main window and an open
// message are laid out, control for control and font for font, as windows made fresh there, in
// the frame the system suggests.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "modal_watcher.h"
#include "shown_main_window.h"
#include "win32/application_window.h"
#include "win32/main_window.h"
#include "win32/message_dialog.h"
#include "win32/window_text.h"
#include "window_model/window_description.h"

namespace wd = window_description;

namespace {

// The densities a window is moved through, from the one it was made at.
constexpr int kDensities[] = {144, 120, 96};

// Where a control stands in its window's client area, and its font.
struct ControlLook {
    int id = 0;
    RECT place = {};
    LOGFONTW font = {};
    LRESULT margins = 0;  // an edit control's; 0 for others
};

ControlLook lookOf(HWND control) {
    ControlLook look;
    look.id = GetDlgCtrlID(control);
    GetWindowRect(control, &look.place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&look.place), 2);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof look.font,
               &look.font);
    wchar_t windowClass[16] = {};
    GetClassNameW(control, windowClass, 16);
    if (lstrcmpiW(windowClass, L"Edit") == 0)
        look.margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
    return look;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// A moved window's control against a fresh one's; its place shifted back by `scroll`, as far as
// the moved window's contents are scrolled.
void expectSameControl(const ControlLook& moved, const ControlLook& fresh, POINT scroll = {0, 0}) {
    SCOPED_TRACE(testing::Message() << "control " << fresh.id);
    RECT unscrolled = moved.place;
    OffsetRect(&unscrolled, scroll.x, scroll.y);
    EXPECT_EQ(moved.id, fresh.id);
    EXPECT_EQ(describe(unscrolled), describe(fresh.place));
    EXPECT_EQ(moved.font.lfHeight, fresh.font.lfHeight);
    EXPECT_EQ(moved.font.lfWeight, fresh.font.lfWeight);
    EXPECT_EQ(moved.font.lfUnderline, fresh.font.lfUnderline);
    EXPECT_STREQ(moved.font.lfFaceName, fresh.font.lfFaceName);
    EXPECT_EQ(LOWORD(moved.margins), LOWORD(fresh.margins));
    EXPECT_EQ(HIWORD(moved.margins), HIWORD(fresh.margins));
}

RECT frameOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

// A frame of `size`'s size with its corner a little away from `window`'s, so that taking the
// suggestion shows in the place too.
RECT suggestedFrame(HWND window, const RECT& size) {
    const RECT now = frameOf(window);
    return {now.left + 8, now.top + 6, now.left + 8 + size.right - size.left,
            now.top + 6 + size.bottom - size.top};
}

void announceDensity(HWND window, int pixelsPerInch, const RECT& suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                 reinterpret_cast<LPARAM>(&suggested));
}

class MainWindowDensityTest : public ShownMainWindowTest {
  protected:
    // A window made at that density, with the same table typed in as the moved one has.
    std::unique_ptr<TForm1> freshAt(int pixelsPerInch) {
        auto fresh =
            std::make_unique<TForm1>(owner_, nullptr, TForm1::CreationHandler{}, pixelsPerInch);
        typeTable(*fresh);
        return fresh;
    }
    // Results of different lengths, so that each result field has a width of its own.
    static void typeTable(TForm1& form) {
        const wchar_t* counts[] = {L"7", L"993", L"120", L"45"};
        for (std::size_t i = 0; i < 4; ++i) {
            HWND field = form.countEdit(count_entry::kCountFields[i]);
            SendMessageW(field, EM_SETSEL, 0, -1);
            for (const wchar_t* c = counts[i]; *c != 0; ++c) SendMessageW(field, WM_CHAR, *c, 1);
        }
    }
    static SCROLLINFO scrollRange(const TForm1& form, int bar) {
        SCROLLINFO info = {sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
        GetScrollInfo(form.handle(), bar, &info);
        return info;
    }
};

TEST_F(MainWindowDensityTest, AMovedWindowEqualsOneMadeAtTheNewDensity) {
    typeTable(*form_);
    for (const int dpi : kDensities) {
        SCOPED_TRACE(testing::Message() << "at " << dpi << " pixels per inch");
        const std::unique_ptr<TForm1> fresh = freshAt(dpi);
        const RECT suggested = suggestedFrame(form_->handle(), frameOf(fresh->handle()));
        announceDensity(form_->handle(), dpi, suggested);

        EXPECT_EQ(form_->pixelsPerInch(), dpi);
        EXPECT_EQ(form_->scale(), fresh->scale());
        EXPECT_EQ(describe(frameOf(form_->handle())), describe(suggested));
        RECT movedClient, freshClient;
        GetClientRect(form_->handle(), &movedClient);
        GetClientRect(fresh->handle(), &freshClient);
        EXPECT_EQ(describe(movedClient), describe(freshClient));
        // How far the contents reach, which the scroll bars are given.
        EXPECT_EQ(scrollRange(*form_, SB_HORZ).nMax, scrollRange(*fresh, SB_HORZ).nMax);
        EXPECT_EQ(scrollRange(*form_, SB_VERT).nMax, scrollRange(*fresh, SB_VERT).nMax);
        for (const wd::Control& c : wd::kControls) {
            SCOPED_TRACE(std::string(c.name));
            EXPECT_EQ(windowText(form_->control(c.name)), windowText(fresh->control(c.name)));
            expectSameControl(lookOf(form_->control(c.name)), lookOf(fresh->control(c.name)));
        }
    }
}

// A window smaller than its contents, scrolled to their far corner, that keeps its size (as a
// maximised one does between monitors of the same resolution): after the move its scroll bars
// span the contents at the new density, it shows the same part of them as far in as that density
// makes it, and its controls stand where a window made there has them, less that scroll.
TEST_F(MainWindowDensityTest, AScrolledWindowStaysAsFarIntoItsContents) {
    typeTable(*form_);
    HWND window = form_->handle();
    SetWindowPos(window, nullptr, 0, 0, 400, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    for (const int dpi : kDensities) {
        SCOPED_TRACE(testing::Message() << "at " << dpi << " pixels per inch");
        const POINT before = form_->scrollPosition();
        ASSERT_GT(before.x, 0);
        ASSERT_GT(before.y, 0);
        const int was = form_->pixelsPerInch();
        announceDensity(window, dpi, suggestedFrame(window, frameOf(window)));

        const std::unique_ptr<TForm1> fresh = freshAt(dpi);
        RECT client;
        GetClientRect(window, &client);
        const SCROLLINFO horizontal = scrollRange(*form_, SB_HORZ);
        const SCROLLINFO vertical = scrollRange(*form_, SB_VERT);
        EXPECT_EQ(horizontal.nMax, scrollRange(*fresh, SB_HORZ).nMax);
        EXPECT_EQ(vertical.nMax, scrollRange(*fresh, SB_VERT).nMax);
        const POINT after = form_->scrollPosition();
        EXPECT_EQ(after.x, std::min(MulDiv(before.x, dpi, was),
                                    horizontal.nMax + 1 - static_cast<int>(client.right)));
        EXPECT_EQ(after.y, std::min(MulDiv(before.y, dpi, was),
                                    vertical.nMax + 1 - static_cast<int>(client.bottom)));
        for (const wd::Control& c : wd::kControls) {
            SCOPED_TRACE(std::string(c.name));
            expectSameControl(lookOf(form_->control(c.name)), lookOf(fresh->control(c.name)),
                              after);
        }
    }
}

// What a message shows of its layout: frame, client area, and its controls in creation order.
struct MessageLook {
    RECT frame = {};
    RECT client = {};
    std::vector<ControlLook> controls;
};

BOOL CALLBACK collectControl(HWND control, LPARAM look) {
    reinterpret_cast<MessageLook*>(look)->controls.push_back(lookOf(control));
    return TRUE;
}

MessageLook lookOfMessage(HWND dialog) {
    MessageLook look;
    look.frame = frameOf(dialog);
    GetClientRect(dialog, &look.client);
    EnumChildWindows(dialog, collectControl, reinterpret_cast<LPARAM>(&look));
    return look;
}

TEST(Win32MessageDensity, AnOpenMessageEqualsOneMadeAtTheNewDensity) {
    struct Case {
        const char* what;
        std::uint8_t type;
        ButtonSet buttons;
        std::wstring message;
    };
    std::wstring longMessage;
    for (int i = 0; i < 12; ++i) longMessage += L"Deze melding is langer dan een regel. ";
    const Case cases[] = {
        {"the input message", mtError, mbOK, L"Foutieve invoer!"},
        {"three buttons, no icon", mtCustom, mbYes | mbNo | mbCancel, L"Doorgaan?"},
        {"a wrapped message", mtConfirmation, mbOK | mbCancel, longMessage},
    };
    constexpr std::size_t kCount = std::size(kDensities);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageLook fresh[kCount];
        for (std::size_t i = 0; i < kCount; ++i) {
            whenShown(kMessageFormClass, [&](HWND dialog) {
                fresh[i] = lookOfMessage(dialog);
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
            ShowDutchMessageAtDensity(c.message, c.type, c.buttons, -1, -1, kDensities[i]);
            ASSERT_TRUE(watchedWindowWasShown());
        }
        // Made the usual way, then moved through the densities while it is up.
        MessageLook moved[kCount];
        RECT suggested[kCount];
        whenShown(kMessageFormClass, [&](HWND dialog) {
            for (std::size_t i = 0; i < kCount; ++i) {
                suggested[i] = suggestedFrame(dialog, fresh[i].frame);
                announceDensity(dialog, kDensities[i], suggested[i]);
                moved[i] = lookOfMessage(dialog);
            }
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        ShowDutchMessage(c.message, c.type, c.buttons, 0);
        ASSERT_TRUE(watchedWindowWasShown());
        for (std::size_t i = 0; i < kCount; ++i) {
            SCOPED_TRACE(testing::Message() << "at " << kDensities[i] << " pixels per inch");
            EXPECT_EQ(describe(moved[i].frame), describe(suggested[i]));
            EXPECT_EQ(describe(moved[i].client), describe(fresh[i].client));
            ASSERT_EQ(moved[i].controls.size(), fresh[i].controls.size());
            for (std::size_t k = 0; k < fresh[i].controls.size(); ++k)
                expectSameControl(moved[i].controls[k], fresh[i].controls[k]);
        }
    }
}

}  // namespace
