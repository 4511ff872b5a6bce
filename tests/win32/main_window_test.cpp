// The main window in Win32: controls, count entry through the window's own messages, Tab,
// right edges, the decimal symbol and accessible names.
#include "win32/main_window.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calc/result_texts.h"
#include "modal_watcher.h"
#include "refused_creation.h"
#include "shown_main_window.h"
#include "win32/application_window.h"
#include "win32/message_dialog.h"
#include "win32/window_text.h"
#include "window_model/window_description.h"
#include "window_model/window_scale.h"
#include "windows/text_encoding.h"

namespace wd = window_description;
using count_entry::CountField;

namespace {

// Each test drives the real window through window messages, as the keyboard or the system would,
// and reads back what its controls show. The helpers reach a control by its count field or by its
// name in the description. The window form_ and its owner owner_ come from ShownMainWindowTest.
class MainWindowTest : public ShownMainWindowTest {
  protected:
    HWND field(CountField f) const { return form_->countEdit(f); }
    HWND named(std::string_view name) const { return form_->control(name); }
    std::wstring text(std::string_view name) const { return windowText(named(name)); }

    // Types characters as the keyboard delivers them to the focused field.
    void type(HWND target, const std::wstring& characters, UINT message = WM_CHAR) {
        // SendMessageW returns only when the field has dealt with the character, so a test can
        // read the results straight after typing without running a message loop. The final 1 is
        // the key's repeat count.
        for (const wchar_t c : characters) SendMessageW(target, message, c, 1);
    }
    // Replaces a field's text by typing: all selected, then the characters.
    void typeInto(CountField f, const std::wstring& characters) {
        // The range 0 to -1 selects the whole text, so the first character typed replaces it.
        // Without the selection the new digits would be added at the caret: "5" over "10" would
        // give a third digit instead of "5".
        SendMessageW(field(f), EM_SETSEL, 0, -1);
        type(field(f), characters);
    }
    // The counts go in the order IndexAan, IndexAf, RefAan, RefAf. The fields are filled one after
    // another, so between them the window holds a mix of old and new counts, and only what it
    // shows after the fourth belongs to the table asked for.
    void typeTable(int a, int b, int c, int d) {
        const int counts[] = {a, b, c, d};
        for (std::size_t i = 0; i < 4; ++i)
            typeInto(count_entry::kCountFields[i], std::to_wstring(counts[i]));
    }
    // The texts come in the order of kResultLabelNames, and comparing the whole vector therefore
    // also catches two results that have changed places.
    std::vector<std::wstring> resultTexts() const {
        std::vector<std::wstring> texts;
        for (const std::string_view name : wd::kResultLabelNames) texts.push_back(text(name));
        return texts;
    }
    // These texts come from the calculation code itself, so comparing with them proves that the
    // window shows what the calculation gives, not that the calculation is right. The separator is
    // passed in because the window's own follows the user's regional settings.
    static std::vector<std::wstring> expectedTexts(int a, int b, int c, int d,
                                                   const char* separator) {
        std::vector<std::wstring> texts;
        for (const std::string& t :
             CalcResults(makeKruisTabel(a, b, c, d), DecimalSeparator(separator)))
            texts.push_back(widened(t));
        return texts;
    }
};

TEST_F(MainWindowTest, ControlsAreBuiltFromTheDescriptionWithTheirKindsAndStyles) {
    EXPECT_EQ(windowText(form_->handle()), widened(wd::kCaption));
    EXPECT_EQ(GetWindow(form_->handle(), GW_OWNER), owner_);
    EXPECT_EQ(windowText(owner_), L"Berekening effectmaten");
    RECT client;
    GetClientRect(form_->handle(), &client);
    EXPECT_EQ(client.right, window_scale::scaledPixels(wd::kClientWidth, form_->scale()));
    EXPECT_EQ(client.bottom, window_scale::scaledPixels(wd::kClientHeight, form_->scale()));

    for (const wd::Control& c : wd::kControls) {
        SCOPED_TRACE(std::string(c.name));
        HWND control = named(c.name);
        ASSERT_NE(control, nullptr);
        wchar_t windowClass[32] = {};
        GetClassNameW(control, windowClass, 32);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(control, GWL_EXSTYLE);
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        // Both sides are reduced to bool before they are compared, so a bold font where the
        // description asks for none fails just as a missing one does. The same goes for
        // underlining.
        EXPECT_EQ(font.lfWeight >= FW_BOLD, (c.style & wd::kBold) != 0);
        EXPECT_EQ(font.lfUnderline != 0, (c.style & wd::kUnderline) != 0);
        // A negative lfHeight asks for a character height, while a positive one would mean the
        // height of the whole cell, which includes the internal leading.
        EXPECT_EQ(font.lfHeight, -window_scale::fontPixelHeight(form_->scale()));
        if (wd::isEditField(c.kind)) {
            EXPECT_STREQ(windowClass, L"Edit");
            EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
            // Without ES_NOHIDESEL a field shows its selection only while it has the focus, so at
            // most one field looks selected.
            EXPECT_FALSE(style & ES_NOHIDESEL);
            EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabOrder != wd::kNoTabStop);
            const auto limit = SendMessageW(control, EM_GETLIMITTEXT, 0, 0);
            if (c.kind == wd::Kind::Count) {
                EXPECT_EQ(limit, wd::kCountMaxLength);
            }
        } else if (c.kind == wd::Kind::Result) {
            // Results: read-only, borderless, selectable for copying, no Tab stop.
            EXPECT_STREQ(windowClass, L"Edit");
            EXPECT_TRUE(style & ES_READONLY);
            EXPECT_FALSE(exStyle & WS_EX_CLIENTEDGE);
            // The two styles are tested as one mask, so either of them being set fails the check.
            EXPECT_FALSE(style & (WS_BORDER | WS_TABSTOP));
        } else {
            EXPECT_STREQ(windowClass, L"Static");
            // SS_NOPREFIX makes a static control show an ampersand as it stands instead of
            // underlining the letter after it.
            EXPECT_TRUE(style & SS_NOPREFIX);
            EXPECT_EQ(windowText(control), widened(c.text));
        }
    }
}

TEST_F(MainWindowTest, OuterSizeAndControlPlacesAreTheDesignScaledToTheScreen) {
    HDC screen = GetDC(nullptr);
    // The density is read from the screen and not from the window, so the check of scale() below
    // compares two separate readings.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A run at another density says which one it asked wine for, so a setting that did not take
    // cannot pass as a run at 96.
    if (const char* asked = std::getenv("EFFECTMATEN_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::atoi(asked));
    }
    // The design is drawn for 96 pixels per inch, where the scale is 1; at 144 it is 1.5. This is
    // an ASSERT because every place below is computed from the scale and would fail along with it.
    ASSERT_DOUBLE_EQ(form_->scale(), dpi / 96.0);
    auto scaled = [this](int pixels) { return window_scale::scaledPixels(pixels, form_->scale()); };

    // AdjustWindowRectEx grows the client rectangle outwards by the frame, which makes its left
    // and top negative. That is why only widths and heights are compared with the real frame,
    // never coordinates.
    RECT outer = {0, 0, scaled(wd::kClientWidth), scaled(wd::kClientHeight)};
    AdjustWindowRectEx(&outer, GetWindowLongW(form_->handle(), GWL_STYLE), FALSE,
                       GetWindowLongW(form_->handle(), GWL_EXSTYLE));
    RECT frame;
    GetWindowRect(form_->handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, outer.right - outer.left);
    EXPECT_EQ(frame.bottom - frame.top, outer.bottom - outer.top);

    for (const wd::Control& c : wd::kControls) {
        SCOPED_TRACE(std::string(c.name));
        RECT r;
        GetWindowRect(named(c.name), &r);
        // GetWindowRect answers in screen coordinates and the design is in client coordinates.
        // Passing the rectangle as two points converts both corners at once.
        MapWindowPoints(nullptr, form_->handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.top, scaled(c.top));
        // A control's edge is its right side when it is right-justified and its left side
        // otherwise. NNTBILabel, for example, has edge 582 and must end there, while IndexAanEdit
        // has edge 280 and must start there.
        if (c.style & wd::kRightJustify) {
            EXPECT_EQ(r.right, scaled(c.edge));
        } else {
            EXPECT_EQ(r.left, scaled(c.edge));
        }
        if (wd::isEditField(c.kind)) {
            EXPECT_EQ(r.right - r.left, scaled(c.width));
            EXPECT_EQ(r.bottom - r.top, scaled(c.height));
        } else {
            // For labels and results the design height is only a lower bound; just the edit fields
            // must match it exactly.
            EXPECT_GE(r.bottom - r.top, scaled(c.height));
        }
    }
}

TEST_F(MainWindowTest, TypedTablesShowTotalsAndTheTenTexts) {
    struct Case {
        int a, b, c, d;
    };
    // Besides an ordinary table these are the empty one, one with zeros on a diagonal, one with
    // the largest six-digit counts and one whose groups are equal. In the fourth, 999999 + 1 gives
    // a total of 1000000, one digit longer than a count field takes.
    for (const Case t : {Case{10, 90, 20, 80}, Case{0, 0, 0, 0}, Case{1, 0, 0, 1},
                         Case{999999, 1, 1, 999999}, Case{5, 5, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << t.a << ' ' << t.b << ' ' << t.c << ' ' << t.d);
        typeTable(t.a, t.b, t.c, t.d);
        EXPECT_EQ(text("IndexTotaalEdit"), std::to_wstring(t.a + t.b));
        EXPECT_EQ(text("RefTotaalEdit"), std::to_wstring(t.c + t.d));
        EXPECT_EQ(resultTexts(), expectedTexts(t.a, t.b, t.c, t.d, "."));
    }
    // The first table written out, so that a change of the order of labels shows.
    typeTable(10, 90, 20, 80);
    // The index group has 10 of 100 and the reference group 20 of 100, so the relative risk is
    // 0.10 / 0.20, or 50.00 %.
    EXPECT_EQ(text("RRLabel"), L"50.00 %");
    EXPECT_EQ(text("NNTBILabel"), L"5.05 - 500.00");
}

TEST_F(MainWindowTest, TheKeyFilterLetsDigitsAndBackspaceThrough) {
    struct Case {
        const char* what;
        UINT message;
        wchar_t code;
        const wchar_t* after;  // "5" typed first, caret at the end
    };
    // Ctrl with a letter reaches a field as a control character numbered by the letter's place in
    // the alphabet: C is 3, V is 22, X is 24 and Z is 26. Ctrl+H is 8, the same code as Backspace,
    // so the two cannot be told apart in WM_CHAR. Backspace deletes the "5" and the emptied field
    // then goes back to "0".
    const Case cases[] = {
        {"digit", WM_CHAR, L'7', L"57"},
        {"letter", WM_CHAR, L'a', L"5"},
        {"minus", WM_CHAR, L'-', L"5"},
        {"space", WM_CHAR, L' ', L"5"},
        {"Enter", WM_CHAR, L'\r', L"5"},
        {"Ctrl+C", WM_CHAR, 3, L"5"},
        {"Ctrl+V", WM_CHAR, 22, L"5"},
        {"Ctrl+X", WM_CHAR, 24, L"5"},
        {"Ctrl+Z", WM_CHAR, 26, L"5"},
        {"Arabic-Indic one", WM_CHAR, 0x0661, L"5"},
        {"Backspace or Ctrl+H, then the reset", WM_CHAR, 8, L"0"},
        {"input-method digit", WM_IME_CHAR, L'4', L"54"},
        {"input-method letter", WM_IME_CHAR, L'b', L"5"},
        {"UTF-32 digit", WM_UNICHAR, L'6', L"56"},
        {"UTF-32 letter", WM_UNICHAR, L'x', L"5"},
        {"UTF-32 minus", WM_UNICHAR, L'-', L"5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Typing "5" over the whole text clears what the previous case left behind, so the cases
        // do not depend on their order.
        typeInto(CountField::IndexAf, L"5");
        // A character that got through would make the count invalid: the message is answered.
        whenShown(kMessageFormClass,
                  [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); });
        SendMessageW(field(CountField::IndexAf), c.message, c.code, 1);
        EXPECT_FALSE(watchedWindowWasShown());
        // No message came up, so the watch set for this case is still waiting and has to be ended
        // before the next case sets its own.
        stopWatching();
        EXPECT_EQ(windowText(field(CountField::IndexAf)), c.after);
    }
    // Asked whether it takes UTF-32 characters, a field says yes.
    EXPECT_EQ(SendMessageW(field(CountField::IndexAf), WM_UNICHAR, UNICODE_NOCHAR, 0), TRUE);
}

TEST_F(MainWindowTest, AnEmptiedFieldIsResetAndTheTableRecomputed) {
    typeTable(10, 90, 20, 80);
    SendMessageW(field(CountField::IndexAan), EM_SETSEL, 0, -1);
    // With everything selected, one Backspace empties the field. It then reads "0" and counts as
    // 0, so the index group's total falls from 100 to 0 + 90 = 90.
    type(field(CountField::IndexAan), L"\b");
    EXPECT_EQ(windowText(field(CountField::IndexAan)), L"0");
    EXPECT_EQ(text("IndexTotaalEdit"), L"90");
    EXPECT_EQ(resultTexts(), expectedTexts(0, 90, 20, 80, "."));
}

TEST_F(MainWindowTest, PasteBypassesTheKeyFilterAndIsCutAtSixCharacters) {
    const std::wstring pasted = L"1234567";
    ASSERT_TRUE(OpenClipboard(form_->handle()));
    // EmptyClipboard has to come between opening and setting: it discards the old formats and
    // makes the window that opened the clipboard its owner.
    EmptyClipboard();
    // The clipboard takes movable global memory, and CF_UNICODETEXT must end in a null character,
    // hence the one extra wchar_t. Once SetClipboardData has accepted the block it belongs to the
    // system, so the test does not free it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(field(CountField::RefAf), EM_SETSEL, 0, -1);
    SendMessageW(field(CountField::RefAf), WM_PASTE, 0, 0);
    // Seven characters are pasted and the field keeps the first six. The total equals the pasted
    // count because the other count of the row is still 0.
    EXPECT_EQ(windowText(field(CountField::RefAf)), L"123456");
    EXPECT_EQ(text("RefTotaalEdit"), L"123456");
}

TEST_F(MainWindowTest, PastedTextThatIsNoCountShowsTheErrorAndQuestionMarks) {
    typeTable(10, 90, 20, 80);
    std::vector<std::wstring> whileUp;
    std::wstring title, message;
    bool mainWindowEnabled = true, mainWindowStayed = false;
    // The edit further down does not return until the message has been answered, so whatever is to
    // be known about the time it is up must be gathered in this callback. The values are kept in
    // locals outside it and checked afterwards.
    whenShown(kMessageFormClass, [&](HWND dialog) {
        title = windowText(dialog);
        message = windowText(GetDlgItem(dialog, kMessageTextId));
        whileUp = resultTexts();
        mainWindowEnabled = IsWindowEnabled(form_->handle());
        SendMessageW(form_->handle(), WM_CLOSE, 0, 0);  // refused while the message is up
        mainWindowStayed = IsWindow(form_->handle());
        // Enter is posted, not sent, so that it is handled by the message's own loop after this
        // callback has returned.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    // Pasting bypasses the key filter: "-5" converts but is no count.
    SendMessageW(field(CountField::IndexAan), EM_SETSEL, 0, -1);
    SendMessageW(field(CountField::IndexAan), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"-5"));
    ASSERT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(title, L"Fout");
    EXPECT_EQ(message, L"Foutieve invoer!");
    // The question marks are already there while the message is up, so the window writes them
    // before it shows the message and not after the answer.
    EXPECT_EQ(whileUp, std::vector<std::wstring>(10, L"?"));
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_TRUE(mainWindowStayed);
    EXPECT_EQ(resultTexts(), std::vector<std::wstring>(10, L"?"));
    EXPECT_EQ(windowText(field(CountField::IndexAan)), L"-5");
    // The totals keep the last table of counts.
    EXPECT_EQ(text("IndexTotaalEdit"), L"100");
    EXPECT_TRUE(IsWindowEnabled(form_->handle()));
}

// Another window of the program active (as when an automation tool sets a count): the message
// still belongs to the main window, which takes no input while it is up.
TEST_F(MainWindowTest, TheMessageIsOwnedByTheMainWindowWhicheverWindowIsActive) {
    HWND other =
        CreateWindowExW(0, L"Static", L"Ander venster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                        100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    // If the other window did not become active, the test would only repeat the ordinary case, so
    // it stops here.
    ASSERT_EQ(GetActiveWindow(), other);
    HWND owner = nullptr;
    bool mainWindowEnabled = true;
    whenShown(kMessageFormClass, [&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        mainWindowEnabled = IsWindowEnabled(form_->handle());
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    SendMessageW(field(CountField::RefAan), EM_SETSEL, 0, -1);
    SendMessageW(field(CountField::RefAan), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"-5"));
    ASSERT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(owner, form_->handle());
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(form_->handle()));
    DestroyWindow(other);
}

// The message cannot be made, so its handler fails and the error box comes up over it; Close on
// the taskbar button meanwhile must not take the window from under the handler.
TEST_F(MainWindowTest, TheWindowCannotBeClosedWhileAnErrorBoxIsUpOverAHandler) {
    std::wstring boxTitle;
    // "#32770" is the system's window class for dialogs, which message boxes use as well. The
    // program's own message has the class kMessageFormClass, so this watch waits for the error box
    // alone.
    whenShown(L"#32770", [&](HWND box) {
        boxTitle = windowText(box);
        // The close request is posted and the box is answered only later, so the box's message
        // loop gets to dispatch WM_CLOSE while the handler underneath has not yet returned.
        // Answering at once could let the box go before the request was seen.
        PostMessageW(owner_, WM_CLOSE, 0, 0);
        answerLater(box, IDOK, 300);
    });
    {
        // The refusal is confined to this block, around the one edit whose message has to fail.
        const RefusedCreation refused(kMessageFormClass);
        SendMessageW(field(CountField::RefAan), EM_SETSEL, 0, -1);
        SendMessageW(field(CountField::RefAan), EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(L"-5"));
        EXPECT_TRUE(refused.refused());
    }
    ASSERT_TRUE(watchedWindowWasShown());
    EXPECT_EQ(boxTitle, L"Berekening effectmaten");
    // The window itself and the form's record of it are checked separately, since a destroyed
    // window and a forgotten handle would be different failures.
    EXPECT_TRUE(IsWindow(form_->handle()));
    EXPECT_NE(form_->handle(), nullptr);
    // Once the box is answered, the window closes as usual.
    SendMessageW(owner_, WM_CLOSE, 0, 0);
    // Messages that closing leaves in the queue are dispatched before the result is checked.
    // PeekMessageW does not wait, so the loop ends when the queue is empty.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(form_->handle(), nullptr);
}

TEST_F(MainWindowTest, TabAndShiftTabVisitTheCountFieldsInOrderAndSelectTheirText) {
    struct Case {
        const char* what;
        bool shift;
        CountField visited[4];  // from IndexAanEdit, round to it again
    };
    const Case cases[] = {
        {"Tab",
         false,
         {CountField::IndexAf, CountField::RefAan, CountField::RefAf, CountField::IndexAan}},
        {"Shift+Tab",
         true,
         {CountField::RefAf, CountField::RefAan, CountField::IndexAf, CountField::IndexAan}},
    };
    // All counts have two digits, so a fully selected field reports a selection from 0 to 2
    // whichever field it is.
    typeTable(11, 22, 33, 44);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(field(CountField::IndexAan));
        // Dialog navigation reads Shift from the thread's keyboard state, as a real key sets it.
        BYTE keys[256] = {};
        // The whole keyboard state is read first and only Shift is changed, so the other keys stay
        // as they were. The high bit, 0x80, marks a key as held down.
        GetKeyboardState(keys);
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        SetKeyboardState(keys);
        for (const CountField next : c.visited) {
            // The caret alone in the field about to be left: the selection must come with entry.
            SendMessageW(GetFocus(), EM_SETSEL, 1, 1);
            // IsDialogMessageW acts on the message it is handed, so a Tab key press can be built
            // here and never has to pass through the queue.
            MSG tab = {};
            tab.hwnd = GetFocus();
            tab.message = WM_KEYDOWN;
            tab.wParam = VK_TAB;
            IsDialogMessageW(form_->handle(), &tab);
            ASSERT_EQ(GetFocus(), field(next));
            DWORD start = 0, end = 0;
            SendMessageW(field(next), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, 2u);
        }
        // Shift is let go again, since the thread's keyboard state outlives this case and would
        // turn a later Tab into Shift+Tab.
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
}

TEST_F(MainWindowTest, ResultsKeepTheirRightEdgesForLongAndShortTexts) {
    struct Case {
        int a, b, c, d;
    };
    // Texts of different lengths follow one another in the same labels, so an edge that drifts as
    // a label is resized shows up at the next table.
    for (const Case t : {Case{10, 90, 20, 80}, Case{0, 0, 0, 0}, Case{1, 999999, 999999, 1}}) {
        typeTable(t.a, t.b, t.c, t.d);
        for (std::size_t i = 0; i < wd::kResultLabelNames.size(); ++i) {
            const std::string_view name = wd::kResultLabelNames[i];
            SCOPED_TRACE(std::string(name));
            // The design is looked up by name, because kResultLabelNames holds only names. The
            // pointer refers to the entry in kControls itself and stays valid after the loop.
            const wd::Control* design = nullptr;
            for (const wd::Control& c : wd::kControls)
                if (c.name == name) design = &c;
            RECT r;
            GetWindowRect(named(name), &r);
            MapWindowPoints(nullptr, form_->handle(), reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.right, window_scale::scaledPixels(design->edge, form_->scale()));
            // As wide as its text and no wider: the text ends at the edge.
            HDC dc = GetDC(named(name));
            // A fresh device context has the system font selected, so the label's own font must be
            // put in before measuring; otherwise the width would be that of another font. The
            // label may be at most two pixels wider than its text.
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(named(name), WM_GETFONT, 0, 0)));
            SIZE extent;
            const std::wstring shown = text(name);
            GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
            ReleaseDC(named(name), dc);
            EXPECT_GE(r.right - r.left, extent.cx);
            EXPECT_LE(r.right - r.left, extent.cx + 2);
        }
    }
}

// A window smaller than its contents shows scroll bars and scrolls the contents; results keep
// their right edges in the scrolled contents; at full size again, all is where it was.
TEST_F(MainWindowTest, ASmallWindowScrollsItsContents) {
    HWND window = form_->handle();
    RECT full;
    GetWindowRect(window, &full);
    // SWP_NOMOVE makes the two zeros for the position count for nothing; only the size changes, to
    // 400 by 180 including the frame.
    SetWindowPos(window, nullptr, 0, 0, 400, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);

    // For a horizontal bar SB_BOTTOM means the right-hand end. After both messages the far corner
    // of the contents is in view.
    SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_GT(form_->scrollPosition().x, 0);
    EXPECT_GT(form_->scrollPosition().y, 0);
    // The results are rewritten while the contents are scrolled, so each is placed anew and must
    // allow for the scroll. At scale 1 with 200 pixels scrolled, the edge at 582 has to be at 382
    // in the client area.
    typeTable(10, 90, 20, 80);
    RECT client, last;
    GetClientRect(window, &client);
    GetWindowRect(named("NNTBILabel"), &last);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&last), 2);
    EXPECT_LE(last.right, client.right);
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_EQ(last.right,
              window_scale::scaledPixels(582, form_->scale()) - form_->scrollPosition().x);
    EXPECT_EQ(text("NNTBILabel"), expectedTexts(10, 90, 20, 80, ".")[9]);

    // Going to the first field from another scrolls it into view.
    SetFocus(field(CountField::RefAf));
    SetFocus(field(CountField::IndexAan));
    RECT first;
    GetWindowRect(field(CountField::IndexAan), &first);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&first), 2);
    EXPECT_GE(first.left, 0);
    EXPECT_GE(first.top, 0);

    SetWindowPos(window, nullptr, 0, 0, full.right - full.left, full.bottom - full.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(form_->scrollPosition().x, 0);
    EXPECT_EQ(form_->scrollPosition().y, 0);
    GetWindowRect(field(CountField::IndexAan), &first);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&first), 2);
    // The place is measured against the design and not against an earlier reading, so a leftover
    // scroll offset cannot go unnoticed. At scale 1.5 the field must be at 420, 60.
    EXPECT_EQ(first.left, window_scale::scaledPixels(280, form_->scale()));
    EXPECT_EQ(first.top, window_scale::scaledPixels(40, form_->scale()));
}

// A click on a result, or the focus given to it, leaves the user typing into the count field;
// its context menu's copy puts the whole result on the clipboard.
TEST_F(MainWindowTest, ResultsTakeNoFocusAndAreCopiedWhole) {
    typeTable(10, 90, 20, 80);
    SetFocus(field(CountField::RefAan));
    HWND result = named("RRBILabel");
    SendMessageW(result, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(result, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(GetFocus(), field(CountField::RefAan));
    SetFocus(result);
    EXPECT_EQ(GetFocus(), field(CountField::RefAan));
    // The caret goes behind the two characters of "20", so the typed 5 makes "205". Both messages
    // go to whichever window has the focus, which proves that it really came back to the count
    // field.
    SendMessageW(GetFocus(), EM_SETSEL, 2, 2);
    type(GetFocus(), L"5");
    EXPECT_EQ(windowText(field(CountField::RefAan)), L"205");

    form_->copyResult(7);  // RRBILabel
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The memory still belongs to the clipboard: it is locked for reading, compared before the
    // clipboard is closed, and unlocked but not freed.
    auto* copied = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(std::wstring(copied), text("RRBILabel"));
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
}

TEST_F(MainWindowTest, AChangedDecimalSymbolRewritesTheResults) {
    typeTable(10, 90, 20, 80);
    wchar_t saved[8] = {};
    // The decimal symbol is a setting of the whole user account, not of this process. It is saved
    // here and put back before the checks, so a failing check does not leave the comma behind.
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    // SetLocaleInfoW does not itself tell windows of the change, so the test sends the message
    // that does; "intl" names the regional settings.
    SendMessageW(form_->handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    const std::vector<std::wstring> withComma = resultTexts();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    // Another setting's change leaves the results as they are.
    SendMessageW(form_->handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    EXPECT_EQ(resultTexts(), withComma);
    EXPECT_EQ(withComma, expectedTexts(10, 90, 20, 80, ","));
    SendMessageW(form_->handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(resultTexts(), expectedTexts(10, 90, 20, 80, narrowed(saved).c_str()));
}

TEST_F(MainWindowTest, ScreenReadersAreToldEachFieldsRowAndColumn) {
    struct Case {
        const char* control;
        const wchar_t* name;
        const wchar_t* description;
    };
    const Case cases[] = {
        {"IndexAanEdit", L"Indexgroep, Aanwezig", L"Rij Indexgroep, kolom Aanwezig"},
        {"RefTotaalEdit", L"Referentiegroep, Totaal", L"Rij Referentiegroep, kolom Totaal"},
        {"RRLabel", L"Relatief risico (RR), Uitkomst", L"Rij Relatief risico (RR), kolom Uitkomst"},
        {"NNTBILabel", L"Number needed to treat (NNT), 95% betrouwbaarheidsinterval",
         L"Rij Number needed to treat (NNT), kolom 95% betrouwbaarheidsinterval"},
    };
    // The accessible objects are COM objects, so COM is started on this thread first and ended
    // only after every one of them has been released.
    CoInitialize(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // As a screen reader asks: the window answers WM_GETOBJECT with an object of its own.
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(named(c.control), OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        // An accessible object can answer for its children too; CHILDID_SELF asks about the
        // control itself.
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        // The strings are handed over to the caller, who frees them with SysFreeString. They start
        // as null, and a null is compared as an empty text so that a missing name fails the check
        // instead of crashing.
        BSTR name = nullptr, description = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(accessible->get_accDescription(self, &description), S_OK);
        EXPECT_EQ(std::wstring(name ? name : L""), c.name);
        EXPECT_EQ(std::wstring(description ? description : L""), c.description);
        VARIANT role;
        EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);  // an edit control, read-only for results
        SysFreeString(name);
        SysFreeString(description);
        accessible->Release();
    }
    // Captions answer as the system makes them answer.
    EXPECT_EQ(form_->accessibleObject(named("Label1")), nullptr);
    CoUninitialize();
}

TEST_F(MainWindowTest, MinimisingTheMainWindowMinimisesTheApplication) {
    // The minimise command is given to the main window but it is the owner that becomes an icon.
    // Windows hides owned windows while their owner is minimised, so the main window is checked
    // for being invisible, and restoring the owner brings it back.
    SendMessageW(form_->handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(owner_));
    EXPECT_FALSE(IsWindowVisible(form_->handle()));
    ShowWindow(owner_, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(form_->handle()));
}

}  // namespace
