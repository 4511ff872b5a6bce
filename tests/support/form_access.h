// Test helpers: the main window's controls by name, and the results it should show.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "calc/kruistabel.h"
#include "calc/result_texts.h"
#include "qt/ui/main_window.h"

inline QLineEdit* editNamed(const TForm1& form, const QString& name) {
    auto* edit = form.findChild<QLineEdit*>(name);
    if (edit == nullptr) qFatal("no edit field %s", qPrintable(name));
    return edit;
}

inline QLabel* labelNamed(const TForm1& form, const QString& name) {
    auto* label = form.findChild<QLabel*>(name);
    if (label == nullptr) qFatal("no label %s", qPrintable(name));
    return label;
}

inline const QStringList& countEditNames() {
    static const QStringList names = {"IndexAanEdit", "IndexAfEdit", "RefAanEdit", "RefAfEdit"};
    return names;
}

inline const QStringList& resultLabelNames() {
    static const QStringList names = {"I_RiscLabel", "R_RiscLabel", "ARRLabel",   "RRLabel",
                                      "RRRLabel",    "NNTLabel",    "ARRBILabel", "RRBILabel",
                                      "RRRBILabel",  "NNTBILabel"};
    return names;
}

inline QStringList resultTexts(const TForm1& form) {
    QStringList texts;
    for (const QString& name : resultLabelNames()) texts << labelNamed(form, name)->text();
    return texts;
}

inline QStringList countTexts(const TForm1& form) {
    QStringList texts;
    for (const QString& name : countEditNames()) texts << editNamed(form, name)->text();
    return texts;
}

inline QStringList totalTexts(const TForm1& form) {
    return {editNamed(form, "IndexTotaalEdit")->text(), editNamed(form, "RefTotaalEdit")->text()};
}

// What the ten labels must show for `table`, by the calculation core with a "." separator.
inline QStringList expectedResults(const KruisTabel& table) {
    QStringList texts;
    for (const std::string& text : CalcResults(table, DecimalSeparator(".")))
        texts << QString::fromStdString(text);
    return texts;
}

inline QStringList allUnknown() { return QStringList(10, QStringLiteral("?")); }

// Puts four texts into the count fields as a program would, one field at a time.
inline void setCounts(TForm1& form, const QStringList& texts) {
    for (int i = 0; i < 4; ++i) editNamed(form, countEditNames()[i])->setText(texts[i]);
}
