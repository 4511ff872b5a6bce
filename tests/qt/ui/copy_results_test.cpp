// Tests of copying results: mouse selection, Ctrl+C and the context menu, with nothing moved and
// no new Tab stop.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "qt/app/startup.h"
#include "qt/ui/main_window.h"
#include "support/form_access.h"

namespace {

// Drags the mouse over the whole text of a label or field, as a user selects it.
void dragAcross(QWidget* widget) {
    const int middle = widget->height() / 2;
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(1, middle));
    QTest::mouseMove(widget, QPoint(widget->width() - 1, middle));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->width() - 1, middle));
}

QString selectedTextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->selectedText();
    return static_cast<QLabel*>(widget)->selectedText();
}

QString textOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return static_cast<QLabel*>(widget)->text();
}

QStringList resultsAndTotals() {
    return resultLabelNames() + QStringList{"IndexTotaalEdit", "RefTotaalEdit"};
}

}  // namespace

class CopyResultsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void selectAndCopyWithCtrlC_data();
    void selectAndCopyWithCtrlC();
    void copyFromContextMenu_data();
    void copyFromContextMenu();
    void contextMenuIsKeptAfterClosing_data();
    void contextMenuIsKeptAfterClosing();
    void selectAllWithCtrlA();
    void selectingMovesNothingAndAddsNoTabStop();

  private:
    void fillTable(TForm1& form);
};

void CopyResultsTest::initTestCase() { installDutchQtTranslations(*QCoreApplication::instance()); }

void CopyResultsTest::init() { QGuiApplication::clipboard()->setText(QStringLiteral("unchanged")); }

void CopyResultsTest::fillTable(TForm1& form) {
    setCounts(form, {"10", "90", "20", "80"});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

void CopyResultsTest::selectAndCopyWithCtrlC_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : resultsAndTotals()) QTest::newRow(qPrintable(name)) << name;
}

// The whole text, selected with the mouse and copied with Ctrl+C, is on the clipboard as shown.
void CopyResultsTest::selectAndCopyWithCtrlC() {
    QFETCH(QString, name);
    TForm1 form;
    fillTable(form);
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    dragAcross(widget);
    QCOMPARE(selectedTextOf(widget), textOf(widget));
    QCOMPARE(QApplication::focusWidget(), widget);  // the click gave it the keys
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), textOf(widget));
}

void CopyResultsTest::copyFromContextMenu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");  // 0: nothing selected
    QTest::newRow("point estimate, all selected") << "RRLabel" << 0 << 4;
    QTest::newRow("interval, part selected") << "NNTBILabel" << 1 << 3;
    QTest::newRow("interval, nothing selected") << "ARRBILabel" << 0 << 0;
}

// The context menu of a result offers the count fields' "Kopiëren" and "Alles selecteren";
// "Kopiëren" copies the selection, or the whole result when nothing is selected.
void CopyResultsTest::copyFromContextMenu() {
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(int, length);
    TForm1 form;
    fillTable(form);
    QLabel* label = labelNamed(form, name);
    QVERIFY(label->text().size() >= start + length);
    label->setSelection(start, length);
    const QString expected = length > 0 ? label->text().mid(start, length) : label->text();

    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        QAction* copy = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text().remove('&');
            if (offered.last().startsWith(QString::fromUtf8("Kopiëren"))) copy = action;
        }
        if (copy != nullptr) copy->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);
    QTRY_VERIFY2(!offered.isEmpty(), "no context menu");
    QCOMPARE(offered,
             (QStringList{QString::fromUtf8("Kopiëren\tCtrl+C"), "Alles selecteren\tCtrl+A"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void CopyResultsTest::contextMenuIsKeptAfterClosing_data() {
    QTest::addColumn<QString>("name");
    for (const QString name : {"RRLabel", "IndexAanEdit", "RefTotaalEdit"})
        QTest::newRow(qPrintable(name)) << name;
}

// The context menu of a result or a field is one window for the program's life, hidden when it
// closes and shown again, with the same entries, at the next right-click: a menu window destroyed
// after each use can crash the Wayland plugin, whose event thread may still deliver that window's
// last frame callback.
void CopyResultsTest::contextMenuIsKeptAfterClosing() {
    QFETCH(QString, name);
    TForm1 form;
    fillTable(form);
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QList<QPointer<QMenu>> shown;  // the menu up at each right-click
    QList<QStringList> entries;
    for (int click = 1; click <= 2; ++click) {
        QTimer::singleShot(0, [&shown, &entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown << menu;
                entries << QStringList{};
                for (const QAction* action : menu->actions()) entries.last() << action->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                                widget->mapToGlobal(widget->rect().center()));
        QApplication::sendEvent(widget, &event);
        QTRY_COMPARE(shown.size(), click);
        // Deferred deletions run now, as they would once the event loop goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!shown.last().isNull(), "the menu was destroyed after closing");
        QVERIFY(!shown.last()->isVisible());
    }
    QCOMPARE(shown[0].data(), shown[1].data());
    QVERIFY(!entries[0].isEmpty());
    QCOMPARE(entries[1], entries[0]);
}

// Ctrl+A in a result that has the focus selects all of it, as the menu says.
void CopyResultsTest::selectAllWithCtrlA() {
    TForm1 form;
    fillTable(form);
    QLabel* label = labelNamed(form, "RRRBILabel");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
    QCOMPARE(QApplication::focusWidget(), label);
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(label->selectedText(), label->text());
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), label->text());
}

// Selecting and copying leaves every control where it was, and Tab still visits the four count
// fields only: a result that has the focus hands it back to the first count field.
void CopyResultsTest::selectingMovesNothingAndAddsNoTabStop() {
    TForm1 form;
    fillTable(form);
    QWidget* content = form.findChild<QWidget*>("Controls");
    QMap<QString, QRect> before;
    for (QWidget* w : content->findChildren<QWidget*>())
        before.insert(w->objectName(), w->geometry());

    for (const QString& name : resultLabelNames()) {
        QLabel* label = labelNamed(form, name);
        QCOMPARE(label->focusPolicy(), Qt::ClickFocus);
        dragAcross(label);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    }
    for (QWidget* w : content->findChildren<QWidget*>())
        QCOMPARE(w->geometry(), before.value(w->objectName()));

    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"IndexAanEdit", "IndexAfEdit", "RefAanEdit", "RefAfEdit",
                                   "IndexAanEdit"}));
}

QTEST_MAIN(CopyResultsTest)
#include "copy_results_test.moc"
