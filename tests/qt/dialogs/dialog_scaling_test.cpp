// Rescaling of the message dialog by the screen's pixels per inch around its top-left corner.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "qt/dialogs/message_dialog.h"
#include "qt/dialogs/screen_density.h"
#include "support/modal_watcher.h"

namespace {

// The density the test run's screen is set up with; the plain offscreen screen has 96.
int expectedScreenPixelsPerInch() {
    bool ok = false;
    const int ppi = qEnvironmentVariableIntValue("EFFECTMATEN_TEST_EXPECTED_PPI", &ok);
    return ok ? ppi : 96;
}

std::unique_ptr<QDialog> buildAt(int ppi, std::uint8_t type, int x, int y) {
    overrideScreenPixelsPerInch(ppi);
    std::unique_ptr<QDialog> dialog(BuildDutchMessageDialog(
        QStringLiteral("Foutieve invoer!"), QString(), type, mbYes | mbNo | mbCancel, 0, x, y));
    overrideScreenPixelsPerInch(0);
    return dialog;
}

// Within one pixel of value * ratio: how the pixel is rounded is the toolkit's business.
bool isScaled(int scaled, int value, double ratio) {
    return std::abs(scaled - value * ratio) <= 1.0;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class DialogScalingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The message font the example in the design is given for.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    }

    void readsTheScreensDensity() {
        overrideScreenPixelsPerInch(0);
        QCOMPARE(screenPixelsPerInch(), expectedScreenPixelsPerInch());
    }

    void rescalesAroundTopLeft_data() {
        QTest::addColumn<int>("ppi");  // 0: whatever the screen has
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("96 unchanged") << 96 << int(mtError) << -1 << -1;
        QTest::newRow("120 centred") << 120 << int(mtError) << -1 << -1;
        QTest::newRow("120 placed") << 120 << int(mtError) << 10 << 20;
        QTest::newRow("120 custom, no icon") << 120 << int(mtCustom) << -1 << -1;
        QTest::newRow("144 placed at 0,0") << 144 << int(mtWarning) << 0 << 0;
        QTest::newRow("72 shrinks") << 72 << int(mtInformation) << 30 << -1;
        QTest::newRow("the screen's, centred") << 0 << int(mtError) << -1 << -1;
        QTest::newRow("the screen's, placed") << 0 << int(mtConfirmation) << 10 << 20;
    }
    // Compared with the same dialog built for 96 ppi: every child, the client size and the font
    // grow by ppi/96; the window's top-left corner stays.
    void rescalesAroundTopLeft() {
        QFETCH(int, ppi);
        QFETCH(int, type);
        QFETCH(int, x);
        QFETCH(int, y);
        const int effectivePpi = ppi > 0 ? ppi : expectedScreenPixelsPerInch();
        const double ratio = effectivePpi / 96.0;

        const auto reference = buildAt(96, std::uint8_t(type), x, y);
        const auto scaled = buildAt(ppi, std::uint8_t(type), x, y);

        QCOMPARE(scaled->pos(), reference->pos());
        QVERIFY(isScaled(scaled->width(), reference->width(), ratio));
        QVERIFY(isScaled(scaled->height(), reference->height(), ratio));

        const QStringList children{"Image", "Message", "Yes", "No", "Cancel"};
        for (const QString& name : children) {
            const auto* before = reference->findChild<QWidget*>(name);
            const auto* after = scaled->findChild<QWidget*>(name);
            QCOMPARE(after != nullptr, before != nullptr);
            if (before == nullptr) continue;
            const QRect a = after->geometry();
            const QRect b = before->geometry();
            QVERIFY2(isScaled(a.x(), b.x(), ratio) && isScaled(a.y(), b.y(), ratio) &&
                         isScaled(a.width(), b.width(), ratio) &&
                         isScaled(a.height(), b.height(), ratio),
                     qPrintable(name + ": " + describe(b) + " became " + describe(a)));
            QCOMPARE(after->font().pointSizeF(), before->font().pointSizeF() * ratio);
        }
    }

    // The design's example: at 120 ppi an 8-point message font becomes 10-point.
    void eightPointFontBecomesTenAt120() {
        const auto dialog = buildAt(120, mtError, -1, -1);
        QCOMPARE(dialog->findChild<QLabel*>("Message")->font().pointSizeF(), 10.0);
        QCOMPARE(dialog->findChild<QPushButton*>("Yes")->font().pointSizeF(), 10.0);
    }

    // Text does not grow exactly in proportion to its font; the rescaled message and captions
    // must still fit where they were put.
    void textStillFitsAfterRescaling_data() {
        QTest::addColumn<int>("ppi");
        QTest::newRow("96") << 96;
        QTest::newRow("120") << 120;
        QTest::newRow("144") << 144;
        QTest::newRow("the screen's") << 0;
    }
    void textStillFitsAfterRescaling() {
        QFETCH(int, ppi);
        const auto dialog = buildAt(ppi, mtError, -1, -1);
        auto* message = dialog->findChild<QLabel*>("Message");
        QVERIFY2(
            message->sizeHint().width() <= message->width(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(message->sizeHint().width()).arg(message->width())));
        QVERIFY(message->sizeHint().height() <= message->height());
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            const QString shown = QString(button->text()).remove(u'&');
            QVERIFY(button->fontMetrics().horizontalAdvance(shown) < button->width());
        }
    }

    // Shown on this run's screen, the rescaled dialog keeps the position it was given.
    void shownAtGivenPositionOnThisScreen() {
        ModalWatcher watcher;
        watcher.answerWithKeys(QKeySequence(Qt::Key_Escape));
        const int result = ShowDutchMessageAt(QStringLiteral("Foutieve invoer!"), mtError,
                                              mbYes | mbNo | mbCancel, 0, 12, 34);
        QCOMPARE(result, int(mrCancel));
        const ModalDialogSnapshot& shot = watcher.snapshot();
        QCOMPARE(shot.frameGeometry.topLeft(), QPoint(12, 34));

        const auto reference = buildAt(96, mtError, 12, 34);
        const double ratio = expectedScreenPixelsPerInch() / 96.0;
        QVERIFY(isScaled(shot.clientSize.width(), reference->width(), ratio));
        QVERIFY(isScaled(shot.clientSize.height(), reference->height(), ratio));
    }
};

QTEST_MAIN(DialogScalingTest)
#include "dialog_scaling_test.moc"
