// Tests of how a result label draws: the same pixels as a selectable label of the same text,
// whether or not its text document is up to date, and its selection shown.
#include <QImage>
#include <QTest>

#include "calc/kruistabel.h"
#include "calc/result_texts.h"
#include "qt/ui/main_window.h"
#include "qt/ui/text_width.h"
#include "support/form_access.h"

namespace {

// A selectable label as Qt draws it, in the place, font and text of `label`.
QImage asSelectableLabel(const QLabel* label) {
    QLabel reference(label->parentWidget());
    reference.setFont(label->font());
    reference.setTextFormat(Qt::PlainText);
    reference.setAlignment(label->alignment());
    reference.setTextInteractionFlags(Qt::TextSelectableByMouse);
    reference.setText(label->text());
    reference.setGeometry(label->geometry());
    return reference.grab().toImage();
}

}  // namespace

class ResultLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsAsASelectableLabel_data();
    void drawsAsASelectableLabel();
    void showsItsSelection();
    void widthIsTheLaidOutWidth_data();
    void widthIsTheLaidOutWidth();
};

void ResultLabelTest::drawsAsASelectableLabel_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::newRow("typical table") << QStringList{"10", "90", "20", "80"};
    QTest::newRow("one count more") << QStringList{"10", "90", "20", "805"};
    QTest::newRow("large counts") << QStringList{"999999", "1", "123456", "654321"};
    QTest::newRow("equal risks") << QStringList{"5", "5", "5", "5"};
    QTest::newRow("empty group") << QStringList{"0", "0", "20", "80"};
}

// Every result, after the window's first paint and after a change, draws exactly as Qt's own
// selectable label of the same text would.
void ResultLabelTest::drawsAsASelectableLabel() {
    QFETCH(QStringList, counts);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    setCounts(form, counts);
    for (const QString& name : resultLabelNames()) {
        QLabel* label = labelNamed(form, name);
        QVERIFY2(label->grab().toImage() == asSelectableLabel(label),
                 qPrintable(name + " \"" + label->text() + "\""));
    }
}

// A selected part of a result is drawn as selected, and unselected the label is as before.
void ResultLabelTest::showsItsSelection() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    setCounts(form, {"10", "90", "20", "80"});
    QLabel* label = labelNamed(form, "RRBILabel");
    const QImage unselected = label->grab().toImage();
    label->setSelection(0, static_cast<int>(label->text().size()));
    QVERIFY(label->grab().toImage() != unselected);
    label->setSelection(0, 0);
    QVERIFY(label->grab().toImage() == unselected);
    // A new text while something is selected shows the new text, nothing selected.
    label->setSelection(1, 2);
    editNamed(form, "RefAfEdit")->setText("81");
    QVERIFY(!label->hasSelectedText());
    QVERIFY(label->grab().toImage() == asSelectableLabel(label));
}

void ResultLabelTest::widthIsTheLaidOutWidth_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    for (const char* family :
         {"DejaVu Sans Condensed", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        for (int pixels : {11, 14, 17, 22}) {
            for (bool bold : {false, true}) {
                QTest::addRow("%s %d px%s", family, pixels, bold ? " bold" : "")
                    << QString::fromLatin1(family) << pixels << bold;
            }
        }
    }
}

// A result text's width from its characters' advances is the width Qt lays it out to, or
// unknown (-1) in a font that shapes some pair of result characters.
void ResultLabelTest::widthIsTheLaidOutWidth() {
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    const TextWidth widths(font);
    const QFontMetrics metrics(font);
    QStringList texts = {"?", "0", "-1.5 %", "1 + 2", ".,-+%? 0123456789"};
    for (std::int32_t a : {0, 1, 7, 10, 99, 450, 999999}) {
        for (std::int32_t c : {0, 3, 20, 80, 123456}) {
            for (const std::string& text :
                 CalcResults(makeKruisTabel(a, 90, c, 80), DecimalSeparator(",")))
                texts << QString::fromStdString(text);
        }
    }
    int known = 0;
    for (const QString& text : texts) {
        const int width = widths.of(text);
        if (width < 0) continue;
        ++known;
        QVERIFY2(width == metrics.boundingRect(QRect(), Qt::AlignLeft, text).width(),
                 qPrintable(QStringLiteral("\"%1\": %2").arg(text).arg(width)));
    }
    // The window's own fonts shape none of them: every result is sized without a layout.
    if (family == "DejaVu Sans Condensed" || family == "DejaVu Sans") QCOMPARE(known, texts.size());
}

QTEST_MAIN(ResultLabelTest)
#include "result_label_test.moc"
