// Tests of the main window as built: controls, places, texts, font, tab order, sizing, scrolling.
#include "qt/ui/main_window.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <cmath>

#include "support/form_access.h"
#include "support/modal_recorder.h"

namespace {

// The screen's pixels per inch over 96: places are exact at 96 and scale with the font elsewhere.
double scale() { return QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 96.0; }
// Rounds to the nearest pixel, halves away from zero. At 120 pixels per inch the factor is 1.25,
// so 398 gives 497.5 and becomes 498, and 13 gives 16.25 and becomes 16.
int scaled(int v) { return static_cast<int>(std::lround(v * scale())); }

// The size that one line of the label's text takes in its font.
QSize textSize(const QLabel* label) {
    return label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, label->text()).size();
}
int textWidth(const QLabel* label) { return textSize(label).width(); }

// Looks only at direct children of the "Controls" widget, so anything that a control or the scroll
// area creates for itself is left out of the counts and overlap checks.
QList<QWidget*> controlsOf(const TForm1& form) {
    QWidget* content = form.findChild<QWidget*>("Controls");
    return content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

// Each test builds its own form, so there is no shared state and no init(). The form is shown only
// where focus, window flags or scroll bars are tested; places, texts and fonts are read from the
// hidden form. Expected places are the 96 pixels per inch values passed through scaled(), which
// lets the same tests run at another resolution.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void controlPlacement_data();
    void controlPlacement();
    void noOtherControls();
    void windowProperties();
    void font();
    void tabVisitsCountFieldsOnly_data();
    void tabVisitsCountFieldsOnly();
    void resultLabelsKeepRightEdges();
    void nothingOverlapsOrLeavesTheWindow();
    void smallerWindowScrollsLargerMovesNothing();
    void localeChangeRewritesResults();
};

// One row per control, as designed at 96 pixels per inch: kind, left (or right edge of a
// right-justified label), top, width (edit fields only), height, text and style.
void MainWindowTest::controlPlacement_data() {
    // The name of a row is the object name of its control; controlPlacement() uses it to find the
    // widget, so the two must agree.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");

    // The width of 0 is a filler: a label's width follows from its text and font, so the test does
    // not compare this column for labels.
    auto label = [](const char* name, int left, int top, const char* text, const char* style = "") {
        QTest::newRow(name) << "label" << left << top << 0 << 13 << text << style;
    };
    // Here the edge is the right one, since the left edge moves with the text. "?" is what a new
    // form shows before any counts are entered.
    auto result = [](const char* name, int right, int top) {
        QTest::newRow(name) << "right" << right << top << 0 << 13 << "?"
                            << "";
    };
    auto edit = [](const char* name, int left, int top) {
        QTest::newRow(name) << "edit" << left << top << 121 << 21 << "0"
                            << "";
    };
    label("Label13", 368, 8, "Uitkomst", "bold underline");
    label("Label10", 280, 24, "Aanwezig");
    label("Label11", 408, 24, "Afwezig");
    label("Label12", 536, 24, "Totaal");
    edit("IndexAanEdit", 280, 40);
    edit("IndexAfEdit", 408, 40);
    edit("IndexTotaalEdit", 536, 40);
    label("Label1", 8, 48, "Indexgroep");
    edit("RefAanEdit", 280, 64);
    edit("RefAfEdit", 408, 64);
    edit("RefTotaalEdit", 536, 64);
    label("Label2", 8, 72, "Referentiegroep");
    label("Label3", 8, 104, "Parameter", "bold");
    label("Uitkomst", 352, 104, "Uitkomst", "bold");
    label("Label14", 472, 104, "95% betrouwbaarheidsinterval", "bold");
    label("Label4", 8, 144, "Kans op uitkomst (risico) in de indexgroep");
    label("Label5", 8, 168, "Kans op uitkomst (risico) in de referentiegroep");
    label("Label6", 8, 192, "Absolute risicoreductie (ARR)");
    label("Label7", 8, 216, "Relatief risico (RR)");
    label("Label8", 8, 240, "Relatieve risicoreductie (RRR)");
    label("Label9", 8, 264, "Number needed to treat (NNT)");
    const char* rows[] = {"I_RiscLabel", "R_RiscLabel", "ARRLabel",
                          "RRLabel",     "RRRLabel",    "NNTLabel"};
    // Six rows, 24 pixels apart: 144, 168 and so on to 264, level with the captions Label4 to
    // Label9.
    for (int i = 0; i < 6; ++i) result(rows[i], 398, 144 + 24 * i);
    for (int i = 0; i < 4; ++i) {
        const char* intervals[] = {"ARRBILabel", "RRBILabel", "RRRBILabel", "NNTBILabel"};
        // Intervals start at 192, the third row, because the two risks above have none. The last
        // one stands at 192 + 3 * 24 = 264.
        result(intervals[i], 582, 192 + 24 * i);
    }
}

void MainWindowTest::controlPlacement() {
    QFETCH(QString, kind);
    QFETCH(int, edge);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(QString, style);

    TForm1 form;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    const QRect g = widget->geometry();
    QCOMPARE(g.top(), scaled(top));
    if (kind == "edit") {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        QVERIFY(edit != nullptr);
        // Left, top, width and height are each scaled and rounded on their own, so the right edge
        // is not itself a scaled value. At 1.25, 280 and 121 become 350 and 151.
        QCOMPARE(g, QRect(scaled(edge), scaled(top), scaled(width), scaled(height)));
        QCOMPARE(edit->text(), text);
        return;
    }
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
    // A label is as wide and as high as its text: 13 pixels at 96 pixels per inch.
    QCOMPARE(g.size(), textSize(label));
    // Only compared at 96 pixels per inch; elsewhere the height comes from the font's metrics,
    // which need not equal 13 scaled and rounded.
    if (scale() == 1.0) QCOMPARE(g.height(), height);
    // left() + width() is the first pixel beyond the label. QRect::right() would be one less.
    if (kind == "right")
        QCOMPARE(g.left() + g.width(), scaled(edge));
    else
        QCOMPARE(g.left(), scaled(edge));
    QCOMPARE(label->font().bold(), style.contains("bold"));
    QCOMPARE(label->font().underline(), style.contains("underline"));
}

void MainWindowTest::noOtherControls() {
    TForm1 form;
    QSet<QString> labels, edits;
    for (QWidget* w : controlsOf(form)) {
        if (qobject_cast<QLabel*>(w))
            labels << w->objectName();
        else if (qobject_cast<QLineEdit*>(w))
            edits << w->objectName();
        else
            QFAIL(qPrintable("unexpected control " + w->objectName()));
    }
    // Fifteen fixed labels and ten results: six values and four intervals. A control added to the
    // form has to be added here, in the placement rows and in the total of 31 used by the overlap
    // test.
    QCOMPARE(labels.size(), 25);
    QCOMPARE(edits, (QSet<QString>{"IndexAanEdit", "IndexAfEdit", "RefAanEdit", "RefAfEdit",
                                   "IndexTotaalEdit", "RefTotaalEdit"}));
    for (const QString& name : countEditNames()) QCOMPARE(editNamed(form, name)->maxLength(), 6);
    // A total field holds any text: Qt's default limit counts as none.
    QCOMPARE(editNamed(form, "IndexTotaalEdit")->maxLength(), 32767);
    QCOMPARE(editNamed(form, "RefTotaalEdit")->maxLength(), 32767);
}

void MainWindowTest::windowProperties() {
    TForm1 form;
    QCOMPARE(form.windowTitle(), QString("Berekening effectmaten bij dichotome uitkomsten"));
    QCOMPARE(form.objectName(), QString("Form1"));
    QVERIFY(!form.isVisible());  // built hidden
    // Read before the window is shown, since a window manager may place it elsewhere afterwards.
    QCOMPARE(form.pos(), QPoint(230, 100));
    QCOMPARE(form.size(), QSize(scaled(688), scaled(296)));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Sizeable, with minimise and maximise buttons.
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

void MainWindowTest::font() {
    TForm1 form;
    // QFontInfo describes the font that is really used, not the one asked for, so a missing font
    // family makes the test fail instead of being silently replaced.
    const QFontInfo info(form.font());
    QCOMPARE(info.family(), QString("DejaVu Sans Condensed"));
    QCOMPARE(info.pixelSize(), scaled(11));
    // This line height is what gives a label its 13 pixels, so the label heights in the placement
    // rows depend on it.
    QCOMPARE(form.fontMetrics().height(), scaled(13));
    QVERIFY(!info.bold() && !info.italic());
}

void MainWindowTest::tabVisitsCountFieldsOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visited");
    // Starting in IndexAanEdit, four steps visit the other three count fields and return to the
    // start. This shows that the order wraps round and skips both total fields.
    QTest::newRow("Tab") << int(Qt::Key_Tab)
                         << QStringList{"IndexAfEdit", "RefAanEdit", "RefAfEdit", "IndexAanEdit"};
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab)
                               << QStringList{"RefAfEdit", "RefAanEdit", "IndexAfEdit",
                                              "IndexAanEdit"};
}

void MainWindowTest::tabVisitsCountFieldsOnly() {
    QFETCH(int, key);
    QFETCH(QStringList, visited);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), editNamed(form, "IndexAanEdit"));
    QStringList seen;
    for (int i = 0; i < visited.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step continues from where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        seen << QApplication::focusWidget()->objectName();
        // Entering a field by keyboard selects its whole text.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->selectedText(), edit->text());
    }
    QCOMPARE(seen, visited);
}

// A result label grows and shrinks towards its fixed right edge, whatever its text.
void MainWindowTest::resultLabelsKeepRightEdges() {
    TForm1 form;
    ModalRecorder recorder;
    // Goes from "?" to long texts and back to "?", so the labels have to shrink as well as grow.
    const QList<QStringList> tables = {{"0", "0", "0", "0"},
                                       {"10", "90", "20", "80"},
                                       {"1", "999999", "999999", "1"},
                                       {"3", "7", "999999", "0"},
                                       {"0", "0", "0", "0"}};
    QStringList previous;
    for (const QStringList& counts : tables) {
        setCounts(form, counts);
        QVERIFY(resultTexts(form) != previous);  // every step changes the texts
        previous = resultTexts(form);
        // Relies on resultLabelNames() giving the six values first and the four intervals after
        // them, as the two groups end at different edges.
        for (int i = 0; i < 10; ++i) {
            QLabel* label = labelNamed(form, resultLabelNames()[i]);
            const int right = i < 6 ? scaled(398) : scaled(582);
            const QString where = counts.join(' ') + " " + label->objectName();
            QVERIFY2(label->geometry().right() + 1 == right, qPrintable(where));
            QVERIFY2(label->width() == textWidth(label), qPrintable(where));
        }
    }
    // The counts are set one field at a time, so this covers the tables in between as well: none
    // of them may raise a message.
    QVERIFY(recorder.dialogs().empty());
}

// With long results in every label, no two controls share a pixel and all stay inside the
// scrolled area; at 120 dpi the same holds with everything scaled.
void MainWindowTest::nothingOverlapsOrLeavesTheWindow() {
    TForm1 form;
    QWidget* content = form.findChild<QWidget*>("Controls");
    // The area just encloses the controls: the total fields end at 536 + 121 = 657, and the lowest
    // row ends at 264 + 13 = 277.
    if (scale() == 1.0) QCOMPARE(content->size(), QSize(657, 277));
    for (const QStringList& counts :
         {QStringList{"1", "999999", "999999", "1"}, QStringList{"999999", "1", "1", "999999"}}) {
        setCounts(form, counts);
        const QList<QWidget*> controls = controlsOf(form);
        QCOMPARE(controls.size(), 31);
        for (int i = 0; i < controls.size(); ++i) {
            const QRect a = controls[i]->geometry();
            QVERIFY2(content->rect().contains(a), qPrintable(controls[i]->objectName()));
            if (auto* label = qobject_cast<QLabel*>(controls[i])) {
                // Nothing clipped: the label holds its whole text in its font.
                QVERIFY(a.width() >= textWidth(label));
                QVERIFY(a.height() >= textSize(label).height());
            }
            // Starting at i + 1 compares each pair once and keeps a control from being compared
            // with itself.
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!a.intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + " overlaps " +
                                    controls[j]->objectName()));
        }
    }
}

void MainWindowTest::smallerWindowScrollsLargerMovesNothing() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area != nullptr);
    QWidget* content = form.findChild<QWidget*>("Controls");
    // Measures in window coordinates, so a scroll offset or a centred content would show up as a
    // moved control.
    auto placeOf = [&form](const char* name) {
        QWidget* w = form.findChild<QWidget*>(name);
        return w->mapTo(&form, QPoint(0, 0));
    };
    const QPoint designed = placeOf("RefTotaalEdit");

    // Layout and scroll bars settle through events after the window is shown, so this waits
    // instead of checking once.
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // Smaller than the content in both directions, so both bars must appear: at 96 pixels per
    // inch, 400 is less than 657 and 200 less than 277.
    form.resize(400, 200);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());

    const QSize contentSize = content->size();
    form.showMaximized();
    // The window manager maximises in its own time. The frame is compared because the available
    // area has to hold the title bar and borders too.
    QTRY_COMPARE(form.frameGeometry().size(), form.screen()->availableGeometry().size());
    // On a screen narrower than the content the bar rightly stays, so its absence is only required
    // when the content fits.
    if (form.width() >= contentSize.width()) QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QCOMPARE(content->size(), contentSize);
    QCOMPARE(placeOf("RefTotaalEdit"), designed);
    QCOMPARE(placeOf("Label4"), QPoint(scaled(8), scaled(144)));
}

void MainWindowTest::localeChangeRewritesResults() {
    TForm1 form;
    // The risks are 1 / (1 + 3) = 25 % and 1 / (1 + 1) = 50 %. Only the locale changes after this,
    // so a decimal comma in the labels must come from the form's reaction to that change.
    setCounts(form, {"1", "3", "1", "1"});
    QCOMPARE(labelNamed(form, "I_RiscLabel")->text(), QString("25.00 %"));
    form.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QCOMPARE(labelNamed(form, "I_RiscLabel")->text(), QString("25,00 %"));
    QCOMPARE(labelNamed(form, "R_RiscLabel")->text(), QString("50,00 %"));
    // The label still ends at its edge after the rewrite.
    QCOMPARE(labelNamed(form, "I_RiscLabel")->geometry().right() + 1, scaled(398));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
