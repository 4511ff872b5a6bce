// Tests of count entry: the key filter, the change handler, the totals and the input message.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

#include "qt/ui/main_window.h"
#include "support/form_access.h"
#include "support/modal_recorder.h"

namespace {

// Drives a TForm1 through key, mouse, clipboard and input method events, then compares field
// texts, stored table, totals and result labels with what is expected. init() builds a new form
// and dialog recorder for each test or data row, so no row depends on the one before. A test sets
// its starting texts, clears the recorder where that start may have raised messages, performs one
// action and reads the form back through the support helpers. Expected results are computed from
// the expected table by expectedResults(). The clipboard is shared by the whole process, so tests
// that depend on it fill it first.
QList<int> tableValues(const KruisTabel& t) {
    return {t.IndexAan, t.IndexAf, t.RefAan, t.RefAf, t.IndexTotaal, t.RefTotaal};
}

// Reverses tableValues(), so both must keep the same order: four counts, then the index and
// reference totals. The list needs all six values, since they are read by position. The totals are
// taken as given and not added up here, so a row's own totals reach expectedResults().
KruisTabel tableFrom(const QList<int>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// Pastes with Shift+Insert because the key filter drops Ctrl+V but lets this key through. The text
// replaces the selection, or goes in at the cursor if nothing is selected, so callers set one of
// these first. The old clipboard content is lost.
void paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
}

}  // namespace

// Qt Test runs the private slots as tests, in declared order. A slot ending in _data only supplies
// the rows for the test of the same name, and init() and cleanup() run around every row.
class CountEntryTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void keyFilterRule_data();
    void keyFilterRule();
    void droppedKeysLeaveTheFieldAlone_data();
    void droppedKeysLeaveTheFieldAlone();
    void keysThatEdit_data();
    void keysThatEdit();
    void contextMenuPasteIsNotFiltered();

    void changeHandler_data();
    void changeHandler();
    void failingFieldKeepsResultsUnknownUntilMended();
    void typedTotalIsReplacedByTheNextRun();
    void selectionIsHiddenWhileTheWindowIsInactive_data();
    void selectionIsHiddenWhileTheWindowIsInactive();
    void clickKeepsItsCursorPosition_data();
    void clickKeepsItsCursorPosition();
    void nestedResetRunsCalcTwice();
    void inputMethodTextPassesTheKeyFilter_data();
    void inputMethodTextPassesTheKeyFilter();
    void windowTakesNoInputWhileTheMessageIsUp();

  private:
    // Has to outlive recorder_, whose callback dereferences it. Members are destroyed in reverse
    // order, so this declaration order keeps that true even without cleanup().
    std::unique_ptr<TForm1> form_;
    // Records each dialog with the results the window showed while it was up.
    std::unique_ptr<ModalRecorder> recorder_;

    // Counts the dialogs since the recorder was made or last cleared. A failed comparison returns
    // only from this helper: the test is marked as failed, but its caller goes on with the next
    // statement.
    void checkInputMessages(int expected);
};

// Waits until the window is active, because focus and keyboard handling depend on it; a key sent
// earlier could find no focused field. The recorder's callback runs later, when a dialog is up,
// and so reads the labels as they are at that moment.
void CountEntryTest::init() {
    form_ = std::make_unique<TForm1>();
    recorder_ = std::make_unique<ModalRecorder>([this] { return resultTexts(*form_); });
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Drops the recorder first, as its callback reads the form. Qt Test calls this after a failed test
// too, so a failure leaves no window behind for the next row.
void CountEntryTest::cleanup() {
    recorder_.reset();
    form_.reset();
}

// Every dialog the test saw was the input message, closed by Enter, shown over "?" results.
void CountEntryTest::checkInputMessages(int expected) {
    // The count is compared first, so a missing or surplus dialog is reported as such. With 0
    // expected, the loop below has nothing to check.
    const std::vector<ShownDialog>& dialogs = recorder_->dialogs();
    QCOMPARE(int(dialogs.size()), expected);
    for (const ShownDialog& d : dialogs) {
        QCOMPARE(d.shot.title, QString("Fout"));
        QCOMPARE(d.shot.message, QString("Foutieve invoer!"));
        QCOMPARE(d.shot.buttonCaptions, QStringList{"OK"});
        QVERIFY(!d.shot.icon.isNull());
        QVERIFY(d.closedByEnter);
        // extra holds what the callback from init() returned while the dialog was up. This shows
        // that the results were already "?" before the user answered, not only afterwards.
        QCOMPARE(d.extra, allUnknown());
    }
}

// The rule itself, with the texts that X11 and QTest give for each key.
void CountEntryTest::keyFilterRule_data() {
    // The text column matters as much as the key: the same key can arrive with a control character
    // from X11 and with a plain letter from QTest, and the filter has to give the same answer for
    // both.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dropped");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
              shift = Qt::ShiftModifier;
    QTest::newRow("0") << int(Qt::Key_0) << none << "0" << false;
    QTest::newRow("9") << int(Qt::Key_9) << none << "9" << false;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << false;
    QTest::newRow("shifted 5 (AZERTY)") << int(Qt::Key_5) << shift << "5" << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << false;
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << "\b" << false;
    QTest::newRow("Ctrl+H as QTest sends it") << int(Qt::Key_H) << ctrl << "h" << false;
    QTest::newRow("Ctrl+Shift+H") << int(Qt::Key_H) << (ctrl | shift) << "\b" << false;
    // Carries the same "\b" as Ctrl+H and is still dropped, so the text alone can't decide: the
    // modifiers count as well.
    QTest::newRow("Ctrl+Alt+H") << int(Qt::Key_H) << (ctrl | alt) << "\b" << true;
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << "\a" << true;
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << true;
    // E is a hexadecimal digit and an exponent sign, but neither may be typed. Hexadecimal text
    // such as $1F gets into a field by pasting only.
    QTest::newRow("E") << int(Qt::Key_E) << shift << "E" << true;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-" << true;
    QTest::newRow("plus") << int(Qt::Key_Plus) << shift << "+" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << true;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << true;
    QTest::newRow("full stop") << int(Qt::Key_Period) << none << "." << true;
    QTest::newRow("dollar") << int(Qt::Key_Dollar) << shift << "$" << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << true;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << true;
    QTest::newRow("Ctrl+V as QTest sends it") << int(Qt::Key_V) << ctrl << "v" << true;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << true;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << true;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << true;
    // Has the key and text of a plain Backspace; only the Ctrl modifier makes it a dropped key.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "\b" << true;
    QTest::newRow("Alt+5") << int(Qt::Key_5) << alt << "5" << true;
    // Tab has to pass although its text is a control character like the dropped "\r" of Enter;
    // otherwise the keyboard could not leave the field.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << false;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << "" << false;
    // "\x7f" is a control character too, yet Delete passes. Together with the rows below it covers
    // the editing and cursor keys that must keep working.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << false;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << false;
    QTest::newRow("End") << int(Qt::Key_End) << none << "" << false;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << false;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << "" << false;
}

void CountEntryTest::keyFilterRule() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, dropped);
    // The event is built by hand and given straight to the handler. That allows pairs of key and
    // text that QTest would not send itself, and it leaves focus and event delivery out of the
    // result. A return value of true means that the key is dropped.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(form_->IndexAanEditKeyPress(form_->IndexAanEdit, event), dropped);
}

// Through the real field: a dropped key changes neither the text nor the clipboard, and raises
// no change and no message.
void CountEntryTest::droppedKeysLeaveTheFieldAlone_data() {
    // The rows are spread over the four count fields, so a field that was not connected to the
    // filter would show up here.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("letter") << "IndexAanEdit" << int(Qt::Key_X) << none;
    QTest::newRow("minus") << "IndexAfEdit" << int(Qt::Key_Minus) << none;
    QTest::newRow("plus") << "RefAanEdit" << int(Qt::Key_Plus) << none;
    QTest::newRow("space") << "RefAfEdit" << int(Qt::Key_Space) << none;
    QTest::newRow("comma") << "IndexAanEdit" << int(Qt::Key_Comma) << none;
    QTest::newRow("full stop") << "IndexAanEdit" << int(Qt::Key_Period) << none;
    QTest::newRow("Ctrl+V") << "IndexAanEdit" << int(Qt::Key_V) << ctrl;
    QTest::newRow("Ctrl+X") << "IndexAfEdit" << int(Qt::Key_X) << ctrl;
    QTest::newRow("Ctrl+Z") << "RefAanEdit" << int(Qt::Key_Z) << ctrl;
    QTest::newRow("Ctrl+C") << "RefAfEdit" << int(Qt::Key_C) << ctrl;
    QTest::newRow("Alt+5") << "IndexAanEdit" << int(Qt::Key_5) << int(Qt::AltModifier);
}

void CountEntryTest::droppedKeysLeaveTheFieldAlone() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QLineEdit* edit = editNamed(*form_, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "12");  // gives Ctrl+Z something to undo
    edit->selectAll();             // and Ctrl+C, Ctrl+X something to copy or cut
    // Differs from the field's "12" on purpose: a Ctrl+C or Ctrl+X that got through would turn the
    // clipboard into "12", and a Ctrl+V would put "34" in the field.
    QGuiApplication::clipboard()->setText("34");
    // Taken after the typing above, which has itself stored 12 in the field's count. The spy is
    // also made only now, so that it counts changes made by the tested key alone.
    const QList<int> before = tableValues(form_->kruisTabel());
    QSignalSpy changes(edit, &QLineEdit::textChanged);

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit->text(), QString("12"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("34"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(tableValues(form_->kruisTabel()), before);
    // The recorder was not cleared, so this also covers the typing of "12" during the preparation.
    checkInputMessages(0);
}

// Each expected text must be a plain decimal number, because the test derives the stored count and
// the total from it with toInt().
void CountEntryTest::keysThatEdit_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");  // -1: whole text selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // The new digit goes behind the 0 and the text is not tidied: "05" stays in the field while 5
    // is stored.
    QTest::newRow("digit after 0") << "0" << 1 << int(Qt::Key_5) << none << "05";
    QTest::newRow("digit over selection") << "0" << -1 << int(Qt::Key_7) << none << "7";
    QTest::newRow("Backspace") << "12" << 2 << int(Qt::Key_Backspace) << none << "1";
    // With the cursor after the 2 of "123", the character before it goes, which leaves "13".
    QTest::newRow("Ctrl+H erases like Backspace") << "123" << 2 << int(Qt::Key_H) << ctrl << "13";
    QTest::newRow("Ctrl+H over a selection, 0 is put back")
        << "45" << -1 << int(Qt::Key_H) << ctrl << "0";
    QTest::newRow("Delete") << "12" << 0 << int(Qt::Key_Delete) << none << "2";
    // The "34" comes from the clipboard text that the test sets before the key: "12" with the
    // cursor at the end becomes "1234".
    QTest::newRow("Shift+Insert pastes") << "12" << 2 << int(Qt::Key_Insert) << shift << "1234";
    QTest::newRow("Shift+Delete cuts, 0 is put back")
        << "12" << -1 << int(Qt::Key_Delete) << shift << "0";
    // The field already holds its six characters, so the key passes the filter but the length
    // limit refuses the digit.
    QTest::newRow("seventh digit") << "123456" << 6 << int(Qt::Key_7) << none << "123456";
    QTest::newRow("Backspace empties, 0 is put back")
        << "5" << 1 << int(Qt::Key_Backspace) << none << "0";
}

void CountEntryTest::keysThatEdit() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QLineEdit* edit = form_->IndexAfEdit;
    // Comes before the cursor is placed, because setText() moves the cursor to the end and drops
    // any selection.
    edit->setText(start);
    edit->setFocus();
    if (cursor < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText("34");

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit->text(), text);
    QCOMPARE(form_->kruisTabel().IndexAf, text.toInt());
    // The other index count is still 0 in a new form, so the index total equals the field's own
    // value: "05" gives 5 and 0 + 5 = 5.
    QCOMPARE(totalTexts(*form_)[0], QString::number(text.toInt()));
    checkInputMessages(0);
}

// The menu's paste action changes the text without any key press, so the key filter has no say and
// the change handler must judge the text by itself. $1F is hexadecimal: 1 * 16 + 15 = 31.
void CountEntryTest::contextMenuPasteIsNotFiltered() {
    QLineEdit* edit = form_->RefAanEdit;
    edit->selectAll();
    QGuiApplication::clipboard()->setText("$1F");
    // createStandardContextMenu() hands the menu over to its caller, so the test has to delete it.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* pasteAction = nullptr;
    // Only the start of the caption is compared, since Qt may add the shortcut behind it. The "&"
    // marks the mnemonic and is part of the text. This relies on untranslated English captions.
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&Paste")) pasteAction = action;
    QVERIFY(pasteAction != nullptr);
    pasteAction->trigger();
    QCOMPARE(edit->text(), QString("$1F"));
    QCOMPARE(form_->kruisTabel().RefAan, 31);
    QCOMPARE(totalTexts(*form_)[1], QString("31"));
}

// One change in one field, from four starting texts set one field at a time. Expected: the
// four texts, the six stored values, the two total texts, the number of input messages, and
// whether the results are all "?" (else they are those of the stored table).
void CountEntryTest::changeHandler_data() {
    // The first six columns of values describe the whole form after the action, so a row also
    // shows that the fields it does not touch keep their text and count.
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("table");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("unknown");

    const QStringList zeros{"0", "0", "0", "0"}, ones{"1", "1", "1", "1"};
    const QList<int> onesTable{1, 1, 1, 1, 2, 2};
    const QStringList onesTotals{"2", "2"};
    // For input that converts: no message, and the total texts follow from the last two table
    // values, which a row therefore has to add up correctly.
    auto valid = [&](const char* tag, const QStringList& start, const char* field,
                     const char* action, const QString& input, const QStringList& texts,
                     const QList<int>& table) {
        QTest::newRow(tag) << start << field << action << input << texts << table
                           << QStringList{QString::number(table[4]), QString::number(table[5])} << 0
                           << false;
    };
    // Text that does not convert, pasted over all of RefAanEdit while every field holds 1.
    auto invalid = [&](const char* tag, const QString& input) {
        // The field shows the text cut to six characters, but table and totals stay those of the
        // four ones, because a failing run stores nothing. A paste is a single change, hence one
        // message.
        QTest::newRow(tag) << ones << "RefAanEdit"
                           << "paste" << input << QStringList{"1", "1", input.left(6), "1"}
                           << onesTable << onesTotals << 1 << true;
    };

    valid("typing 5 after 0", zeros, "IndexAanEdit", "type", "5", {"05", "0", "0", "0"},
          {5, 0, 0, 0, 5, 0});
    valid("typing replaces a selection", zeros, "IndexAanEdit", "typeOver", "7",
          {"7", "0", "0", "0"}, {7, 0, 0, 0, 7, 0});
    // Eight digits are typed, and the last two find the field full. Six runs of the handler store
    // 1, 12 and so on up to 123456.
    valid("typing stops at six characters", zeros, "IndexAfEdit", "typeOver", "12345678",
          {"0", "123456", "0", "0"}, {0, 123456, 0, 0, 123456, 0});
    // The handler runs after each digit, so RefAf is 8 for a moment and then 80. The totals end as
    // 10 + 90 = 100 and 20 + 80 = 100.
    valid("all four counts", {"10", "90", "20", "0"}, "RefAfEdit", "typeOver", "80",
          {"10", "90", "20", "80"}, {10, 90, 20, 80, 100, 100});
    valid("paste of $1F", zeros, "RefAanEdit", "paste", "$1F", {"0", "0", "$1F", "0"},
          {0, 0, 31, 0, 0, 31});
    valid("paste of $ff", zeros, "RefAanEdit", "paste", "$ff", {"0", "0", "$ff", "0"},
          {0, 0, 255, 0, 0, 255});
    // The largest count that fits in six characters: 16^5 - 1 = 1048575, which is more than the
    // 999999 that decimal digits reach.
    valid("paste of $FFFFF", zeros, "RefAfEdit", "paste", "$FFFFF", {"0", "0", "0", "$FFFFF"},
          {0, 0, 0, 1048575, 0, 1048575});
    valid("paste of 7 after spaces", zeros, "IndexAfEdit", "paste", "  7", {"0", "  7", "0", "0"},
          {0, 7, 0, 0, 7, 0});
    valid("paste of +7", zeros, "IndexAfEdit", "paste", "+7", {"0", "+7", "0", "0"},
          {0, 7, 0, 0, 7, 0});
    // A minus sign alone does not make the text invalid. The value is 0 and so not negative, and
    // the index total becomes 1 + 0 = 1.
    valid("paste of -0", ones, "IndexAfEdit", "paste", "-0", {"1", "-0", "1", "1"},
          {1, 0, 1, 1, 1, 2});
    valid("paste of 007 keeps its text", zeros, "IndexAanEdit", "paste", "007",
          {"007", "0", "0", "0"}, {7, 0, 0, 0, 7, 0});
    valid("overlong paste over all is cut at six", zeros, "IndexAanEdit", "paste", "1234567890",
          {"123456", "0", "0", "0"}, {123456, 0, 0, 0, 123456, 0});
    // The existing 0 takes one of the six places, so only 98765 of the pasted digits fits:
    // "098765", stored as 98765.
    valid("overlong paste after 0 is cut at six", zeros, "IndexAanEdit", "pasteAtEnd", "987654321",
          {"098765", "0", "0", "0"}, {98765, 0, 0, 0, 98765, 0});
    // The emptied field falls back to "0" and counts as 0: the index total is 5 + 0 = 5, while 7 +
    // 8 = 15 is untouched.
    valid("emptied field shows 0", {"5", "6", "7", "8"}, "IndexAfEdit", "clear", "",
          {"5", "0", "7", "8"}, {5, 0, 7, 8, 5, 15});

    // Spaces are accepted before a number, as in the row with "  7", but not behind it.
    invalid("7 and a space", "7 ");
    invalid("decimal fraction", "1.5");
    invalid("decimal comma", "1,5");
    invalid("exponent", "1e3");
    invalid("letters", "abc");
    invalid("digit grouping", "1 000");
    invalid("lone $", "$");
    invalid("lone sign", "+");
    invalid("spaces only", "   ");
    invalid("sign before $", "+$1F");
    invalid("C hexadecimal", "0x1F");
    invalid("hexadecimal digit out of range", "$1G");
    // This text converts to a number; it is refused because the number is below zero, with the
    // same message as text that does not convert.
    invalid("negative count", "-5");
    invalid("largest negative count", "-99999");
    invalid("overlong letters are cut, then fail", "abcdefghij");

    // The Part's own negative example: RefAf -5 beside RefAan 3 would give RefTotaal -2.
    QTest::newRow("negative count beside 3")
        << QStringList{"1", "1", "3", "1"} << "RefAfEdit"
        << "paste"
        << "-5" << QStringList{"1", "1", "3", "-5"} << QList<int>{1, 1, 3, 1, 2, 4}
        << QStringList{"2", "4"} << 1 << true;
    // While RefAfEdit fails, emptying another field runs the handler twice: two messages.
    QTest::newRow("emptied field while another fails")
        << QStringList{"1", "1", "1", "x"} << "IndexAfEdit"
        << "clear"
        << "" << QStringList{"1", "0", "1", "x"} << QList<int>{1, 1, 1, 0, 2, 1}
        << QStringList{"2", "1"} << 2 << true;
}

void CountEntryTest::changeHandler() {
    QFETCH(QStringList, start);
    QFETCH(QString, field);
    QFETCH(QString, action);
    QFETCH(QString, input);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, table);
    QFETCH(QStringList, totals);
    QFETCH(int, messages);
    QFETCH(bool, unknown);

    // The starting texts go in one field at a time, each running the handler. In the row that
    // starts with "x" in RefAfEdit, the first three counts are stored and RefAf keeps the 0 of the
    // new form, which gives the expected {1, 1, 1, 0, 2, 1}.
    setCounts(*form_, start);
    // A start containing "x" raises a message of its own. Only those raised by the action below
    // should be counted.
    recorder_->clear();
    QLineEdit* edit = editNamed(*form_, field);
    edit->setFocus();
    // These words have to match the action column. A word that is not listed here would perform
    // nothing, and the checks would then see the starting state.
    if (action == "type") {
        edit->end(false);
        QTest::keyClicks(edit, input);
    } else if (action == "typeOver") {
        edit->selectAll();
        QTest::keyClicks(edit, input);
    } else if (action == "paste") {
        edit->selectAll();
        paste(edit, input);
    } else if (action == "pasteAtEnd") {
        edit->end(false);
        paste(edit, input);
    } else if (action == "clear") {
        // One Backspace over the whole selection empties the field in a single change, with no
        // shorter texts in between.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    QCOMPARE(countTexts(*form_), texts);
    QCOMPARE(tableValues(form_->kruisTabel()), table);
    QCOMPARE(totalTexts(*form_), totals);
    checkInputMessages(messages);
    // When the run succeeds, the labels must match the table given by the row. After a failure all
    // of them must show "?", although the table still holds valid older counts.
    QCOMPARE(resultTexts(*form_), unknown ? allUnknown() : expectedResults(tableFrom(table)));
}

// The Part's own example of stale results, mended: after a failure nothing is stored, and every
// result stays "?" until the failing field is put right.
void CountEntryTest::failingFieldKeepsResultsUnknownUntilMended() {
    setCounts(*form_, {"1", "1", "1", "1"});
    // Makes sure that real results are shown first, so that the "?" found later must come from the
    // failure.
    QCOMPARE(resultTexts(*form_), expectedResults(makeKruisTabel(1, 1, 1, 1)));
    recorder_->clear();

    form_->RefAanEdit->selectAll();
    paste(form_->RefAanEdit, "x");
    checkInputMessages(1);
    QCOMPARE(tableValues(form_->kruisTabel()), (QList<int>{1, 1, 1, 1, 2, 2}));
    QCOMPARE(totalTexts(*form_), (QStringList{"2", "2"}));
    QCOMPARE(resultTexts(*form_), allUnknown());

    // Typing 5 after the 1 of IndexAanEdit: still nothing stored, still "?".
    recorder_->clear();
    // Puts the cursor behind the 1 without selecting it, so the digit is added and the text
    // becomes "15".
    form_->IndexAanEdit->end(false);
    QTest::keyClick(form_->IndexAanEdit, Qt::Key_5);
    checkInputMessages(1);
    QCOMPARE(countTexts(*form_), (QStringList{"15", "1", "x", "1"}));
    QCOMPARE(tableValues(form_->kruisTabel()), (QList<int>{1, 1, 1, 1, 2, 2}));
    QCOMPARE(totalTexts(*form_), (QStringList{"2", "2"}));
    QCOMPARE(resultTexts(*form_), allUnknown());

    // Putting RefAanEdit right stores all four counts at once.
    recorder_->clear();
    // The digit replaces the selected "x" in one change, so there is no moment with a failing text
    // and no message is expected.
    form_->RefAanEdit->selectAll();
    QTest::keyClick(form_->RefAanEdit, Qt::Key_3);
    checkInputMessages(0);
    // The 15 typed earlier was only text until now. This run reads all four fields again and
    // stores them: 15 + 1 = 16 and 3 + 1 = 4.
    QCOMPARE(tableValues(form_->kruisTabel()), (QList<int>{15, 1, 3, 1, 16, 4}));
    QCOMPARE(totalTexts(*form_), (QStringList{"16", "4"}));
    QCOMPARE(resultTexts(*form_), expectedResults(makeKruisTabel(15, 1, 3, 1)));
}

void CountEntryTest::typedTotalIsReplacedByTheNextRun() {
    setCounts(*form_, {"2", "3", "4", "5"});
    QLineEdit* total = form_->IndexTotaalEdit;
    QTest::mouseClick(total, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), total);  // a click focuses it, Tab never does
    total->selectAll();
    // A total field has no key filter, so letters get in. They change neither the stored table nor
    // the results of the counts, and raise no message.
    QTest::keyClicks(total, "abc");
    QCOMPARE(total->text(), QString("abc"));
    QCOMPARE(tableValues(form_->kruisTabel()), (QList<int>{2, 3, 4, 5, 5, 9}));
    checkInputMessages(0);

    form_->RefAfEdit->setFocus();
    // Adding 0 to "5" makes RefAf 50, so the reference total is 4 + 50 = 54. The index counts are
    // unchanged, yet the run writes their total again, and 2 + 3 = 5 replaces the typed "abc".
    form_->RefAfEdit->end(false);
    QTest::keyClick(form_->RefAfEdit, Qt::Key_0);
    QCOMPARE(totalTexts(*form_), (QStringList{"5", "54"}));
}

void CountEntryTest::selectionIsHiddenWhileTheWindowIsInactive_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("count") << "IndexAanEdit";
    QTest::newRow("total") << "RefTotaalEdit";
}

// The selection is kept while another window is active, but not drawn; it shows again when the
// window comes back.
void CountEntryTest::selectionIsHiddenWhileTheWindowIsInactive() {
    QFETCH(QString, field);
    QLineEdit* edit = editNamed(*form_, field);
    edit->setText("12345");
    // The click gives the field focus but would also clear a selection, so selectAll() has to
    // follow it.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    // Renders the field as it would be painted now. The images are compared pixel by pixel, so the
    // states to be compared must differ in the selection only.
    auto drawn = [edit] { return edit->grab().toImage(); };
    const QImage selectedActive = drawn();

    QWidget other;
    other.setWindowTitle("other");
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form_->isActiveWindow());
    QCOMPARE(edit->selectedText(), QString("12345"));
    const QImage selectedInactive = drawn();
    // Gives the reference picture: the same text in the same inactive window, without a selection.
    // The selection is then restored for the checks after the window comes back.
    edit->deselect();
    const QImage plainInactive = drawn();
    edit->selectAll();

    QCOMPARE(selectedInactive, plainInactive);

    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QString("12345"));
    const QImage selectedAgain = drawn();
    // Guards the comparison above: if a selection did not show in these pictures at all, the
    // inactive images would be equal for the wrong reason.
    QVERIFY(selectedAgain != plainInactive);
    QVERIFY(selectedActive != plainInactive);
}

// Entered by a click, a field keeps the cursor where the click put it and selects nothing;
// entered by Tab, it selects its whole text.
void CountEntryTest::clickKeepsItsCursorPosition_data() {
    // The text has five digits, which leaves room for the 9 under the limit of six. At position 2,
    // for example, "12" and "345" become "129345".
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");  // the text after typing 9
    QTest::newRow("before the first digit") << 0 << "912345";
    QTest::newRow("between digits") << 2 << "129345";
    QTest::newRow("after the last digit") << 5 << "123459";
}

void CountEntryTest::clickKeepsItsCursorPosition() {
    QFETCH(int, position);
    QFETCH(QString, typed);
    QLineEdit* edit = form_->RefAanEdit;
    edit->setText("12345");
    // Moves the focus elsewhere, so that the click below really enters the field.
    form_->IndexAanEdit->setFocus();
    // The middle of the stretch of x that puts the cursor at `position`.
    const int y = edit->height() / 2;
    // Collects every x whose click position is the wanted one, by asking the field itself. This
    // way the test needs no knowledge of margins or digit widths.
    QList<int> xs;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == position) xs << x;
    // Without this check, an empty list would be read out of range below.
    QVERIFY(!xs.isEmpty());

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(xs[xs.size() / 2], y));

    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QString());
    QCOMPARE(edit->cursorPosition(), position);
    QTest::keyClick(edit, Qt::Key_9);
    QCOMPARE(edit->text(), typed);

    // By keyboard: the whole text is selected, so a digit replaces it.
    form_->IndexAfEdit->setFocus();
    // RefAanEdit follows IndexAfEdit in the tab order, so one Tab comes back to the field under
    // test.
    QTest::keyClick(form_->IndexAfEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), typed);
}

// Emptying a field puts "0" back, which runs the change handler again inside the first run:
// Calc runs at the end of both, the nested run's results stand before the outer run goes on.
void CountEntryTest::nestedResetRunsCalcTwice() {
    setCounts(*form_, {"5", "6", "7", "8"});
    QLineEdit* edit = form_->IndexAfEdit;
    // Overwrites the labels, so that any other text found later must have been written by a run of
    // Calc after this point. Comparing results alone would not show which run wrote them, as both
    // give the same ones.
    auto markResultsStale = [this] {
        for (const QString& name : resultLabelNames()) labelNamed(*form_, name)->setText("stale");
    };
    // Connected after the window's own handler, so for the "0" it runs once the nested run is
    // done and before the outer run goes on.
    QStringList betweenRuns;
    // Slots run in the order in which they were connected. The handler answers "" by setting "0",
    // which sends a second signal from inside the first: handler, then this slot with "0", then
    // the rest of the outer run, then this slot with "".
    connect(edit, &QLineEdit::textChanged, form_.get(), [&](const QString& text) {
        // Skips the outer signal, which comes last; marking the labels again there would wipe out
        // the results that the test still has to read.
        if (text != "0") return;
        betweenRuns = resultTexts(*form_);
        markResultsStale();
    });
    markResultsStale();
    edit->setFocus();
    edit->selectAll();

    QTest::keyClick(edit, Qt::Key_Backspace);

    QCOMPARE(edit->text(), QString("0"));
    // Written by the nested run. As the labels were marked stale right after they were read, the
    // next check can only pass if the outer run calculated again.
    QCOMPARE(betweenRuns, expectedResults(makeKruisTabel(5, 0, 7, 8)));
    QCOMPARE(resultTexts(*form_), expectedResults(makeKruisTabel(5, 0, 7, 8)));
    checkInputMessages(0);
}

// What an input method or on-screen keyboard commits is typed through the key filter, one
// character at a time; what it has not committed yet never shows.
void CountEntryTest::inputMethodTextPassesTheKeyFilter_data() {
    // Every row starts from a selected "0". A commit of which nothing passes therefore leaves "0",
    // and the first accepted digit replaces it.
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit over the selected 0") << ""
                                               << "7"
                                               << "7";
    QTest::newRow("letters between digits") << ""
                                            << "1a2"
                                            << "12";
    // The minus is dropped and the 5 still goes in: characters are judged singly, so a refused one
    // does not reject the rest of the commit.
    QTest::newRow("sign before a digit") << ""
                                         << "-5"
                                         << "5";
    QTest::newRow("beyond six characters") << ""
                                           << "12345678"
                                           << "123456";
    // A digit in Unicode but not one of 0 to 9, so it is dropped like a letter.
    QTest::newRow("non-ASCII digit") << "" << QString::fromUtf8("٣") << "0";
    QTest::newRow("letter") << ""
                            << "q"
                            << "0";
    QTest::newRow("pre-edit letter") << "q"
                                     << ""
                                     << "0";
    QTest::newRow("pre-edit digit") << "5"
                                    << ""
                                    << "0";
}

void CountEntryTest::inputMethodTextPassesTheKeyFilter() {
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QLineEdit* edit = form_->IndexAanEdit;
    edit->setFocus();
    edit->selectAll();

    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    // sendEvent() delivers the event before it returns and does not take ownership, so a local
    // event is fine and the field can be checked at once.
    QCoreApplication::sendEvent(edit, &event);

    QCOMPARE(edit->text(), text);
    QCOMPARE(form_->kruisTabel().IndexAan, text.toInt());
    checkInputMessages(0);
}

// While the input message is up the window takes no input: no click, no key, no closing, not
// even the close that a compositor sends straight to the window. The message belongs to the
// window as the window system sees it, and nothing of it is left once it has been answered.
void CountEntryTest::windowTakesNoInputWhileTheMessageIsUp() {
    // The recorder from init() only reads labels. This test installs its own, with a callback that
    // acts on the window while the dialog is open.
    recorder_.reset();
    form_->IndexAfEdit->setText("12");
    const qsizetype topLevelsBefore = QApplication::topLevelWidgets().size();
    // Clicks and keys go to the QWindow, where input from the window system arrives, so they meet
    // the modal block as real input would.
    QWindow* window = form_->windowHandle();
    bool belongsToWindow = false, visibleAfterClose = false;
    QString focusedAfterClick;
    // Runs while the message is open. The check macros return without a value and so cannot be
    // used in here; what is seen goes into the local variables above and is checked once the
    // dialog has been answered.
    ModalRecorder recorder([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        belongsToWindow = dialog != nullptr && dialog->windowHandle() != nullptr &&
                          dialog->windowHandle()->transientParent() == window;
        const QPoint inIndexAf = form_->IndexAfEdit->mapTo(form_.get(), QPoint(10, 10));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inIndexAf);
        if (QWidget* focused = QApplication::focusWidget())
            focusedAfterClick = focused->objectName();
        QTest::keyClick(window, Qt::Key_5);
        window->close();
        // Handles whatever the click, the key and the close have left in the queue, so that
        // visibility is read after their effect.
        QCoreApplication::processEvents();
        visibleAfterClose = form_->isVisible();
        return QStringList();
    });

    form_->RefAanEdit->selectAll();
    paste(form_->RefAanEdit, "x");

    QCOMPARE(int(recorder.dialogs().size()), 1);
    QCOMPARE(recorder.dialogs().front().shot.title, QString("Fout"));
    QVERIFY(recorder.dialogs().front().closedByEnter);
    QVERIFY(belongsToWindow);
    // Focus stayed on the dialog's button, so the click did not reach IndexAfEdit. The 5 did not
    // either, as that field still holds "12".
    QCOMPARE(focusedAfterClick, QString("OK"));
    QCOMPARE(form_->IndexAfEdit->text(), QString("12"));
    QVERIFY(visibleAfterClose);
    // The dialog is gone, not hidden.
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevelsBefore);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(qobject_cast<QDialog*>(widget) == nullptr, qPrintable(widget->objectName()));
    // Without a dialog the window closes.
    QVERIFY(form_->close());
}

// The class is declared in a .cpp file, so its moc output has to be included here; without it the
// Q_OBJECT class would not link.
QTEST_MAIN(CountEntryTest)
#include "count_entry_test.moc"
