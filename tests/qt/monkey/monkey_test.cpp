// The monkey test: a seeded random storm of keys, clicks and pastes into the four count fields,
// with the window's state checked after every event.
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>

#include "dialog_closer.h"
#include "key_effects.h"
#include "monkey_events.h"
#include "monkey_random.h"
#include "nasty_texts.h"
#include "qt/app/guarded_application.h"
#include "qt/ui/main_window.h"
#include "window_invariants.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long long kDefaultEvents = 100'000;
// How many events the failure report replays.
constexpr std::size_t kReplayLength = 40;
// Events between two turns of the event loop, which paints and deletes what waits for it.
constexpr long long kEventsPerLoopTurn = 64;

struct StormSettings {
    std::uint64_t seed = kDefaultSeed;
    long long events = kDefaultEvents;
};

// MONKEY_SEED (a number, or "random" for one taken from the clock) and MONKEY_EVENTS.
StormSettings settingsFromEnvironment() {
    StormSettings settings;
    const QByteArray seed = qgetenv("MONKEY_SEED");
    if (seed == "random") {
        settings.seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    } else if (!seed.isEmpty()) {
        bool ok = false;
        settings.seed = seed.toULongLong(&ok);
        if (!ok) qFatal("MONKEY_SEED must be a number or \"random\", not \"%s\"", seed.constData());
    }
    if (const QByteArray events = qgetenv("MONKEY_EVENTS"); !events.isEmpty()) {
        bool ok = false;
        settings.events = events.toLongLong(&ok);
        if (!ok || settings.events < 0) qFatal("MONKEY_EVENTS must be a count");
    }
    return settings;
}

// Counts the runs of the change handler: each change of a count field's text runs it once.
class ChangeCounter {
  public:
    explicit ChangeCounter(const CountFields& fields) {
        for (QLineEdit* field : fields)
            QObject::connect(field, &QLineEdit::textChanged, [this] { ++runs_; });
    }
    int take() { return std::exchange(runs_, 0); }

  private:
    int runs_ = 0;
};

MonkeyView viewOf(const CountFields& fields, const QLineEdit* focused) {
    MonkeyView view;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        view.failing[i] = !countValueOf(fields[i]->text());
        if (fields[i] == focused) view.focused = static_cast<int>(i);
    }
    return view;
}

struct LoggedEvent {
    long long index;
    MonkeyEvent event;
    QStringList textsAfter;
    int dialogs;
};

QStringList countTexts(const CountFields& fields) {
    QStringList texts;
    for (const QLineEdit* field : fields) texts << field->text();
    return texts;
}

// The four texts quoted, with control characters, NUL and non-ASCII written out.
QString quotedTexts(const QStringList& texts) {
    QStringList quoted;
    for (const QString& text : texts) quoted << quotedForLog(text);
    return quoted.join(QStringLiteral(", "));
}

// Qt's character limit counts 16-bit units, so a paste that reaches the limit in the middle of
// a character outside the 16-bit range keeps only its first half.
bool holdsHalfACharacter(const CountFields& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const QLineEdit* field) {
        return !QStringView(field->text()).isValidUtf16();
    });
}

QString failureReport(const StormSettings& settings, long long index, const QString& wrong,
                      const QStringList& textsBefore, const std::deque<LoggedEvent>& log) {
    // Multi-argument arg() replaces all markers in one pass, so a "%1" in a text stays as it is.
    QString report = QStringLiteral(
                         "seed %1, event %2: %3\n"
                         "the texts of the four count fields, then the last events "
                         "with the texts after each:\n  %4\n")
                         .arg(QString::number(settings.seed), QString::number(index), wrong,
                              quotedTexts(textsBefore));
    for (const LoggedEvent& e : log) {
        report += QStringLiteral("  #%1 %2 -> %3 (%4 dialogs)\n")
                      .arg(QString::number(e.index), describeMonkeyEvent(e.event),
                           quotedTexts(e.textsAfter), QString::number(e.dialogs));
    }
    report += QStringLiteral("replay: MONKEY_SEED=%1 MONKEY_EVENTS=%2")
                  .arg(QString::number(settings.seed), QString::number(index + 1));
    return report;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void stormIntoCountFields();
};

void MonkeyTest::stormIntoCountFields() {
    const StormSettings settings = settingsFromEnvironment();

    // Closing dialogs from the start: building the window runs the change handler already.
    DialogCloser closer;
    TForm1 form;
    QVERIFY2(closer.takeProblems().isEmpty(), "a dialog while the window was built");
    const CountFields fields = {form.IndexAanEdit, form.IndexAfEdit, form.RefAanEdit,
                                form.RefAfEdit};
    // The separator the window shows, read the way the window reads it.
    const DecimalSeparator separator(QLocale::system().decimalPoint().toStdString());
    WindowInvariants invariants(form, separator);
    closer.setWhileShown([&invariants] { return invariants.resultsUnknown(); });
    ChangeCounter changes(fields);

    // QLineEdit selects all on a click that follows a double-click within this interval of real
    // time; with 0 it depends only on whether the event loop ran in between, so that a seed
    // always replays the same storm.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.IndexAanEdit);
    {
        const QString wrong = invariants.check(0, 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("at start-up: ") + wrong));
    }

    MonkeyRandom random(settings.seed);
    std::deque<LoggedEvent> log;
    QStringList textsBefore = countTexts(fields);
    long long reactivations = 0;
    long long halfCharacterStates = 0;
    // A hash of every state of the fields, which shows that a seed replays the same storm.
    std::size_t fingerprint = 0;
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpuAtStart = std::clock();

    for (long long i = 0; i < settings.events; ++i) {
        // Keys go where the focus is; it stays among the count fields, as nothing else in the
        // window takes it by Tab and the storm clicks only count fields.
        auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (std::find(fields.begin(), fields.end(), focused) == fields.end()) {
            const QWidget* w = QApplication::focusWidget();
            QFAIL(qPrintable(failureReport(
                settings, i,
                QStringLiteral("before this event the focus is on %1")
                    .arg(w != nullptr ? w->objectName() : QStringLiteral("no widget")),
                textsBefore, log)));
        }

        const MonkeyEvent event = drawMonkeyEvent(random, viewOf(fields, focused));
        const FieldBeforeKey before = FieldBeforeKey::of(*focused);
        const int dialogsBefore = closer.dialogsClosed();
        sendMonkeyEvent(event, focused, fields);
        if (i % kEventsPerLoopTurn == kEventsPerLoopTurn - 1) QCoreApplication::processEvents();
        const int dialogs = closer.dialogsClosed() - dialogsBefore;
        // A desktop gives the main window back its activation once a dialog has closed; the
        // offscreen platform leaves no window active.
        if (dialogs > 0) {
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form))
                QFAIL(qPrintable(failureReport(
                    settings, i, "the window did not become active again", textsBefore, log)));
            ++reactivations;
        }

        if (log.size() == kReplayLength) {
            textsBefore = log.front().textsAfter;
            log.pop_front();
        }
        log.push_back({i, event, countTexts(fields), dialogs});
        fingerprint = qHash(log.back().textsAfter, fingerprint);
        if (holdsHalfACharacter(fields)) ++halfCharacterStates;

        const int changeRuns = changes.take();
        QString wrong = checkKeyEffect(event, before, *focused, changeRuns);
        if (wrong.isEmpty()) wrong = invariants.check(changeRuns, dialogs);
        if (const QStringList problems = closer.takeProblems(); !problems.isEmpty())
            wrong =
                problems.join(QStringLiteral("; ")) + (wrong.isEmpty() ? QString() : "; " + wrong);
        if (!wrong.isEmpty())
            QFAIL(qPrintable(failureReport(settings, i, wrong, textsBefore, log)));
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const double cpuSeconds = double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;

    qInfo("monkey: seed %llu, %lld events, fingerprint %016zx",
          static_cast<unsigned long long>(settings.seed), settings.events, fingerprint);
    qInfo("monkey: %.1f s (%.1f s of processor time, %.0f us an event), decimal separator \"%s\"",
          seconds, cpuSeconds,
          settings.events > 0 ? 1e6 * cpuSeconds / double(settings.events) : 0.0,
          std::string(separator.view()).c_str());
    qInfo("monkey: %d input messages closed (%d with Enter, %d with Esc)", closer.dialogsClosed(),
          closer.closedWithEnter(), closer.closedWithEsc());
    qInfo("monkey: %lld tables checked (%lld distinct), %lld states with a failing field checked",
          invariants.tablesChecked(), invariants.distinctTables(),
          invariants.failingStatesChecked());
    qInfo("monkey: window activated again after %lld events that showed a message", reactivations);
    qInfo("monkey: %lld states with half a character in a count field", halfCharacterStates);
}

int main(int argc, char** argv) {
    // The program's own application object, so that an exception escaping a handler takes the
    // program's own road to the default error display, whose box the dialog closer reports.
    GuardedApplication app(argc, argv);
    // A slow (sanitizer) build needs longer than QTest's five minutes per test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "monkey_test.moc"
