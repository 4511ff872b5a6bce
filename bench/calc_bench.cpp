// The cost of the eight arithmetic steps alone and of the whole of CalcResults.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/table_mix.h"
#include "calc/effect_measures.h"
#include "calc/result_texts.h"

namespace {

// Small enough to stay in cache, large enough that branch prediction cannot
// learn the sequence.
const std::vector<KruisTabel>& tables() {
    static const std::vector<KruisTabel> kTables = mixedTables(4096);
    return kTables;
}

// One table per iteration, cycling through the mix.
void BM_ArithmeticSteps(benchmark::State& state) {
    const auto& mix = tables();
    std::size_t i = 0;
    for (auto _ : state) {
        EffectMeasures measures = computeEffectMeasures(mix[i]);
        benchmark::DoNotOptimize(measures);
        i = (i + 1) % mix.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArithmeticSteps);

// The batch tool's way: the ten strings reused from table to table.
void BM_CalcResults(benchmark::State& state) {
    const auto& mix = tables();
    const DecimalSeparator separator;
    ResultTexts texts;
    std::size_t i = 0;
    for (auto _ : state) {
        CalcResultsInto(texts, mix[i], separator);
        benchmark::DoNotOptimize(texts);
        i = (i + 1) % mix.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcResults);

// The window's way: ten new strings per table.
void BM_CalcResultsFreshTexts(benchmark::State& state) {
    const auto& mix = tables();
    std::size_t i = 0;
    for (auto _ : state) {
        ResultTexts texts = CalcResults(mix[i]);
        benchmark::DoNotOptimize(texts);
        i = (i + 1) % mix.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcResultsFreshTexts);

}  // namespace

BENCHMARK_MAIN();
