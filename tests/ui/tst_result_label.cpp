// Tests of how a result label draws: the same pixels as a selectable label of the same text,
// whether or not its text document is up to date, and its selection shown.
#include <QImage>
#include <QTest>

#include "form_access.h"
#include "ui/tform1.h"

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

QTEST_MAIN(ResultLabelTest)
#include "tst_result_label.moc"
