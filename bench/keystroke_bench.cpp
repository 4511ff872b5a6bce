// The main window's cost per keystroke, from a count field's change to all ten result labels
// updated, beside CalcResults alone on the same tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/keystroke_sequence.h"
#include "calc/result_texts.h"
#include "qt/ui/main_window.h"
#include "window_model/window_description.h"

namespace {

namespace wd = window_description;
using Clock = std::chrono::steady_clock;

// Painted: pending events, painting among them, are handled after every keystroke, outside the
// measured time, as the event loop does between two keys. Unpainted: only after this many
// keystrokes, so that what painting leaves behind (laid-out texts) is mostly not there.
constexpr std::int64_t kPainted = 1;
constexpr std::int64_t kUnpainted = 256;

const KeystrokeSequence& sequence() {
    static const KeystrokeSequence kSequence = keystrokesOverMix(1024);
    return kSequence;
}

void processPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window as the user has it: built, shown on the offscreen platform, painted once, and
// holding the table that the keystroke sequence starts from.
class ShownWindow {
  public:
    ShownWindow() : form_(std::make_unique<TForm1>()) {
        for (std::size_t i = 0; i < edits_.size(); ++i)
            edits_[i] = form_->findChild<QLineEdit*>(QString::fromUtf8(wd::kCountEditNames[i]));
        const KruisTabel& t = sequence().start;
        const std::array<std::int32_t, 4> start = {t.IndexAan, t.IndexAf, t.RefAan, t.RefAf};
        for (std::size_t i = 0; i < edits_.size(); ++i)
            edits_[i]->setText(QString::number(start[i]));
        form_->show();
        for (int round = 0; round < 100 && !form_->windowHandle()->isExposed(); ++round)
            processPendingEvents();
        processPendingEvents();
    }

    QLineEdit* edit(std::size_t field) const { return edits_[field]; }
    TForm1& form() { return *form_; }

    // Empty when the window shows what CalcResults gives for `table`, each result label as wide
    // as its text, else what differs.
    std::string mismatch(const KruisTabel& table) const {
        if (!(form_->kruisTabel() == table)) return "the window holds another table";
        const ResultTexts expected = CalcResults(table);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto* label =
                form_->findChild<QLabel*>(QString::fromUtf8(wd::kResultLabelNames[i]));
            if (label->text().toStdString() != expected[i])
                return QStringLiteral("%1 shows %2, expected %3")
                    .arg(QString::fromUtf8(wd::kResultLabelNames[i]), label->text(),
                         QString::fromStdString(expected[i]))
                    .toStdString();
            const int textWidth =
                label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, label->text()).width();
            if (label->width() != textWidth)
                return QStringLiteral("%1 is %2 pixels wide for a text of %3")
                    .arg(label->objectName())
                    .arg(label->width())
                    .arg(textWidth)
                    .toStdString();
        }
        return {};
    }

  private:
    std::unique_ptr<TForm1> form_;
    std::array<QLineEdit*, 4> edits_{};
};

// The texts of the keystrokes, converted once so that the loop measures the window only.
const std::vector<QString>& keystrokeTexts() {
    static const std::vector<QString> kTexts = [] {
        std::vector<QString> texts;
        for (const Keystroke& key : sequence().keys)
            texts.push_back(QString::fromStdString(key.text));
        return texts;
    }();
    return kTexts;
}

double medianOf(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Times `work` alone in every iteration with the steady clock, so that `between` stays outside,
// and reports the median iteration as the counter "median_ns". On a shared machine a preempted
// iteration moves the mean (the Time column), hardly the median.
template <typename Work, typename Between>
void timeEachIteration(benchmark::State& state, Work work, Between between) {
    std::vector<double> nanoseconds;
    nanoseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point end = Clock::now();
        const std::chrono::duration<double> elapsed = end - start;
        state.SetIterationTime(elapsed.count());
        nanoseconds.push_back(elapsed.count() * 1e9);
        between();
    }
    state.counters["median_ns"] = medianOf(std::move(nanoseconds));
    state.SetItemsProcessed(state.iterations());
}

// Replays the sequence, one keystroke per iteration: `prepare` outside the measured time, then
// `type` measured; pending events are handled after every `keysBetweenPaints` keystrokes.
// Returns the last keystroke typed.
template <typename Prepare, typename Type>
const Keystroke& replayKeystrokes(benchmark::State& state, ShownWindow& window, Prepare prepare,
                                  Type type, std::int64_t keysBetweenPaints) {
    const auto& keys = sequence().keys;
    const auto& texts = keystrokeTexts();
    std::size_t i = 0;
    std::size_t last = keys.size() - 1;
    std::int64_t sincePaint = 0;
    prepare(window.edit(keys[i].field), texts[i]);
    timeEachIteration(
        state, [&] { type(window.edit(keys[i].field), texts[i]); },
        [&] {
            last = i;
            i = (i + 1) % keys.size();
            if (++sincePaint == keysBetweenPaints) {
                processPendingEvents();
                sincePaint = 0;
            }
            prepare(window.edit(keys[i].field), texts[i]);
        });
    return keys[last];
}

// A window that ends on other results was measured doing something else.
void checkWindow(benchmark::State& state, const ShownWindow& window, const Keystroke& last) {
    if (const std::string error = window.mismatch(last.table); !error.empty())
        state.SkipWithError(error.c_str());
}

// From a count field's change to all ten labels updated: the field already holds its new text
// (set with its signals blocked, outside the measured time); measured is the change handler as
// the field's change signal runs it: converting the four counts, writing the totals, and Calc
// writing the ten labels, each sized to its text. Argument: keystrokes between two paintings.
void BM_ChangeToLabels(benchmark::State& state) {
    ShownWindow window;
    TForm1& form = window.form();
    const Keystroke& last = replayKeystrokes(
        state, window,
        [](QLineEdit* edit, const QString& text) {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        },
        [&form](QLineEdit* edit, const QString&) { form.IndexAanEditChange(edit); },
        state.range(0));
    checkWindow(state, window, last);
}

// The whole keystroke as the program sees it: the field's own setText (its text laid out anew),
// which raises the change that runs the handler.
void BM_Keystroke(benchmark::State& state) {
    ShownWindow window;
    const Keystroke& last = replayKeystrokes(
        state, window, [](QLineEdit*, const QString&) {},
        [](QLineEdit* edit, const QString& text) { edit->setText(text); }, kPainted);
    checkWindow(state, window, last);
}

// CalcResults alone on the tables of the same keystrokes, reusing the ten strings as Calc does.
void BM_CalcResults(benchmark::State& state) {
    const auto& keys = sequence().keys;
    const DecimalSeparator separator;
    ResultTexts texts;
    std::size_t i = 0;
    timeEachIteration(
        state,
        [&] {
            CalcResultsInto(texts, keys[i].table, separator);
            benchmark::DoNotOptimize(texts);
        },
        [&] { i = (i + 1) % keys.size(); });
}

// One pass over the typing session per repetition; the calculation alone, being quick, goes
// through the tables eight times.
const auto kKeystrokes = static_cast<benchmark::IterationCount>(sequence().keys.size());
BENCHMARK(BM_ChangeToLabels)
    ->ArgName("keys_between_paints")
    ->Arg(kPainted)
    ->Arg(kUnpainted)
    ->UseManualTime()
    ->Iterations(kKeystrokes);
BENCHMARK(BM_Keystroke)->UseManualTime()->Iterations(kKeystrokes);
BENCHMARK(BM_CalcResults)->UseManualTime()->Iterations(8 * kKeystrokes);

}  // namespace

int main(int argc, char** argv) {
    // The window is measured without a display; painting is not part of the figure.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // "." as decimal symbol, as BM_CalcResults uses, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
