// Tests of what assistive tools see of the main window: names, descriptions, roles and texts of
// its fields and results, found by walking the accessibility tree as a screen reader does.
#include <QAccessible>
#include <QApplication>
#include <QMap>
#include <QTest>

#include "qt/ui/main_window.h"
#include "support/form_access.h"
#include "support/modal_recorder.h"

namespace {

// Every accessible object under `root`, depth first, each with the QObject it stands for.
void collect(QAccessibleInterface* root, QMap<QString, QAccessibleInterface*>& byObjectName,
             QList<QAccessibleInterface*>& all) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) continue;
        all << child;
        if (child->object() != nullptr && !child->object()->objectName().isEmpty())
            byObjectName.insert(child->object()->objectName(), child);
        collect(child, byObjectName, all);
    }
}

struct Tree {
    QMap<QString, QAccessibleInterface*> byObjectName;
    QList<QAccessibleInterface*> all;
};

Tree treeOf(QWidget& window) {
    Tree tree;
    collect(QAccessible::queryAccessibleInterface(&window), tree.byObjectName, tree.all);
    return tree;
}

// The text as a screen reader reads it: through the text interface when there is one.
QString readText(QAccessibleInterface* iface) {
    if (QAccessibleTextInterface* text = iface->textInterface())
        return text->text(0, text->characterCount());
    return iface->text(QAccessible::Value);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void windowIsAFrameNamedByItsTitle();
    void fieldsAndResultsOfAFilledInTable_data();
    void fieldsAndResultsOfAFilledInTable();
    void namesAreUniqueAndCaptionsReadAsShown();
    void resultTextCanBeSelectedThroughTheTree();
    void errorMessageIsReadWhenItOpens();
};

// Screen readers announce a window by its title when it becomes active.
void AccessibilityTest::windowIsAFrameNamedByItsTitle() {
    TForm1 form;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), form.windowTitle());
}

// One row per field and result: what a screen reader announces as name, role and description.
void AccessibilityTest::fieldsAndResultsOfAFilledInTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int edit = QAccessible::EditableText, text = QAccessible::StaticText;
    QTest::newRow("IndexAanEdit") << "Indexgroep, Aanwezig" << edit;
    QTest::newRow("IndexAfEdit") << "Indexgroep, Afwezig" << edit;
    QTest::newRow("IndexTotaalEdit") << "Indexgroep, Totaal" << edit;
    QTest::newRow("RefAanEdit") << "Referentiegroep, Aanwezig" << edit;
    QTest::newRow("RefAfEdit") << "Referentiegroep, Afwezig" << edit;
    QTest::newRow("RefTotaalEdit") << "Referentiegroep, Totaal" << edit;
    QTest::newRow("I_RiscLabel") << "Kans op uitkomst (risico) in de indexgroep, Uitkomst" << text;
    QTest::newRow("R_RiscLabel") << "Kans op uitkomst (risico) in de referentiegroep, Uitkomst"
                                 << text;
    QTest::newRow("ARRLabel") << "Absolute risicoreductie (ARR), Uitkomst" << text;
    QTest::newRow("ARRBILabel") << "Absolute risicoreductie (ARR), 95% betrouwbaarheidsinterval"
                                << text;
    QTest::newRow("RRLabel") << "Relatief risico (RR), Uitkomst" << text;
    QTest::newRow("RRBILabel") << "Relatief risico (RR), 95% betrouwbaarheidsinterval" << text;
    QTest::newRow("RRRLabel") << "Relatieve risicoreductie (RRR), Uitkomst" << text;
    QTest::newRow("RRRBILabel") << "Relatieve risicoreductie (RRR), 95% betrouwbaarheidsinterval"
                                << text;
    QTest::newRow("NNTLabel") << "Number needed to treat (NNT), Uitkomst" << text;
    QTest::newRow("NNTBILabel") << "Number needed to treat (NNT), 95% betrouwbaarheidsinterval"
                                << text;
}

void AccessibilityTest::fieldsAndResultsOfAFilledInTable() {
    QFETCH(QString, name);
    QFETCH(int, role);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    setCounts(form, {"10", "90", "20", "80"});

    const QString objectName = QString::fromLatin1(QTest::currentDataTag());
    const Tree tree = treeOf(form);
    QAccessibleInterface* iface = tree.byObjectName.value(objectName);
    QVERIFY2(iface != nullptr, "not reachable from the window");
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    // The description says where the control stands: "Rij <row>, kolom <column>".
    const qsizetype comma = name.lastIndexOf(", ");
    QCOMPARE(iface->text(QAccessible::Description),
             "Rij " + name.left(comma) + ", kolom " + name.mid(comma + 2));

    // The text read is the text shown: the count typed, its total, or the result.
    QWidget* widget = qobject_cast<QWidget*>(iface->object());
    const QString shown = qobject_cast<QLineEdit*>(widget) ? static_cast<QLineEdit*>(widget)->text()
                                                           : static_cast<QLabel*>(widget)->text();
    const QStringList expected = expectedResults(form.kruisTabel());
    const qsizetype result = resultLabelNames().indexOf(objectName);
    if (result >= 0) QCOMPARE(shown, expected[result]);
    if (objectName.contains("Totaal")) QCOMPARE(shown, QString("100"));
    QVERIFY(!shown.isEmpty());
    QCOMPARE(readText(iface), shown);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    QVERIFY(!iface->state().invisible);
    if (role == QAccessible::StaticText) QVERIFY(iface->state().readOnly);
}

// A screen reader tells controls apart by name; captions keep reading as they are shown.
void AccessibilityTest::namesAreUniqueAndCaptionsReadAsShown() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Tree tree = treeOf(form);
    QMap<QString, QString> ownerOfName;
    int labels = 0;
    for (QAccessibleInterface* iface : tree.all) {
        auto* label = qobject_cast<QLabel*>(iface->object());
        if (label == nullptr && !qobject_cast<QLineEdit*>(iface->object())) continue;
        const QString name = iface->text(QAccessible::Name);
        const QString objectName = iface->object()->objectName();
        if (label != nullptr && !resultLabelNames().contains(objectName)) {
            ++labels;
            QCOMPARE(name, label->text());
            continue;  // "Uitkomst" heads two columns
        }
        QVERIFY2(!ownerOfName.contains(name),
                 qPrintable(name + " names " + objectName + " and " + ownerOfName.value(name)));
        ownerOfName.insert(name, objectName);
    }
    QCOMPARE(labels, 15);
    QCOMPARE(ownerOfName.size(), 16);
}

// What a screen reader selects through the tree is what the user would copy.
void AccessibilityTest::resultTextCanBeSelectedThroughTheTree() {
    TForm1 form;
    setCounts(form, {"10", "90", "20", "80"});
    QLabel* label = labelNamed(form, "RRBILabel");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(label)->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 2, text->characterCount() - 1);
    QCOMPARE(label->selectedText(), label->text().mid(2, label->text().size() - 3));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, text->characterCount() - 1);
    // Characters lie inside the label, from left to right.
    const QRect first = text->characterRect(0), last = text->characterRect(end);
    const QRect onScreen(label->mapToGlobal(QPoint(0, 0)), label->size());
    QVERIFY(onScreen.contains(first) && onScreen.contains(last));
    QVERIFY(first.left() < last.left());
    QCOMPARE(text->offsetAtPoint(last.center()), end);
    text->removeSelection(0);
    QVERIFY(!label->hasSelectedText());
}

// The message dialog is announced with its message: its description and a text in it carry
// the words themselves.
void AccessibilityTest::errorMessageIsReadWhenItOpens() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalRecorder recorder([] {
        QWidget* dialog = QApplication::activeModalWidget();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
        QStringList seen{QString::number(iface->role()), iface->text(QAccessible::Name),
                         iface->text(QAccessible::Description)};
        for (int i = 0; i < iface->childCount(); ++i)
            if (iface->child(i)->role() == QAccessible::StaticText)
                seen << iface->child(i)->text(QAccessible::Name);
        return seen;
    });
    editNamed(form, "RefAanEdit")->setText("x");
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
    QCOMPARE(recorder.dialogs()[0].extra, (QStringList{QString::number(QAccessible::Dialog), "Fout",
                                                       "Foutieve invoer!", "Foutieve invoer!"}));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
