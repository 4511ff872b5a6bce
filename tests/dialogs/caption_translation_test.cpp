// The Dutch caption rules, applied in order to each caption as it stands.
#include "dialogs/caption_translation.h"

#include <QTest>

// Qt Test runs a slot once for each row built by the function of the same name plus _data. Both
// slots share one table: the first translates the caption column, the second feeds the expected
// column back in, so a new row is checked for both properties.
class CaptionTranslationTest : public QObject {
    Q_OBJECT

  private slots:
    void translatesCaption_data() {
        // Names and types must match the QFETCH calls below, and each row streams its values in
        // this order.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");

        // The eleven captions the dialog's buttons are built with.
        QTest::newRow("Yes") << "&Yes"
                             << "&Ja";
        QTest::newRow("No") << "&No"
                            << "&Nee";
        QTest::newRow("OK has no search text") << "OK"
                                               << "OK";
        QTest::newRow("Cancel") << "Cancel"
                                << "&Annuleer";
        QTest::newRow("Abort") << "&Abort"
                               << "Af&breken";
        QTest::newRow("Retry") << "&Retry"
                               << "&Opnieuw";
        QTest::newRow("Ignore") << "&Ignore"
                                << "Over&slaan";
        QTest::newRow("All") << "&All"
                             << "A&lle(n)";
        QTest::newRow("No to All: the & splits No") << "N&o to All"
                                                    << "A&lle(n)";
        QTest::newRow("Yes to All: the & splits Yes") << "Y&es to All"
                                                      << "A&lle(n)";
        QTest::newRow("Help has no search text") << "&Help"
                                                 << "&Help";

        // The rules themselves. "None" holds "No", so the earlier No rule always takes it.
        QTest::newRow("None") << "None!"
                              << "&Nee";
        QTest::newRow("search is case-sensitive") << "yes"
                                                  << "yes";
        QTest::newRow("& hides None as well") << "N&one"
                                              << "N&one";
        QTest::newRow("upper case differs too") << "CANCEL"
                                                << "CANCEL";
        // A match replaces the whole caption, so "Say" and "now" disappear too.
        QTest::newRow("found anywhere in the caption") << "Say Yes now"
                                                       << "&Ja";
        // Here "Yes" is unbroken, so its rule matches before All is tried, unlike "Y&es to All"
        // above, which ends as "A&lle(n)".
        QTest::newRow("first rule wins over a later search text") << "Yes to All"
                                                                  << "&Ja";
        // Rule order decides, not position in the caption: "Cancel" stands first, yet the No rule
        // is tried before it.
        QTest::newRow("No found before Cancel") << "Cancel? No"
                                                << "&Nee";
        QTest::newRow("Cancel found before All") << "Cancel All"
                                                 << "&Annuleer";
        QTest::newRow("Nee is not No") << "&Nee"
                                       << "&Nee";
        QTest::newRow("Dutch captions stay") << "A&lle(n)"
                                             << "A&lle(n)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void translatesCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(translateButtonCaption(caption), expected);
    }

    // Translating twice changes nothing more: no Dutch caption holds a search text.
    void dutchCaptionsAreFinal_data() { translatesCaption_data(); }
    // The expected column is both input and wanted output, so captions left untranslated, such as
    // "CANCEL", are checked here again.
    void dutchCaptionsAreFinal() {
        QFETCH(QString, expected);
        QCOMPARE(translateButtonCaption(expected), expected);
    }
};

// Supplies main(). The .moc include after it must stay, because this Q_OBJECT class is defined in
// a .cpp file and its generated code is compiled in from there.
QTEST_MAIN(CaptionTranslationTest)
#include "caption_translation_test.moc"
