// One logarithm and one exponential: the core's own, correctly rounded, beside
// the C library's long double logl and expl, on the arguments the calculation
// gives them (risk ratios, and their logarithms widened by the interval).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "calc/correct_log_exp.h"
#include "calc/x87_extended.h"

namespace {

// Risk ratios of typical tables, 1/1000 to 1000, spread evenly in log scale.
const std::vector<long double>& ratios() {
    static const std::vector<long double> kRatios = [] {
        std::mt19937_64 random(20261216);
        std::uniform_real_distribution<double> logRatio(-6.9, 6.9);
        std::vector<long double> values(4096);
        for (long double& v : values) v = std::exp(static_cast<long double>(logRatio(random)));
        return values;
    }();
    return kRatios;
}

// The bounds' exponents: ln RR ± 1.96 SE, within ±10.
const std::vector<long double>& exponents() {
    static const std::vector<long double> kExponents = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> exponent(-10.0, 10.0);
        std::vector<long double> values(4096);
        for (long double& v : values)
            v = static_cast<long double>(exponent(random)) * (1.0L + 1e-12L);
        return values;
    }();
    return kExponents;
}

template <typename Function>
void run(benchmark::State& state, const std::vector<long double>& arguments, Function f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(arguments[i]));
        i = (i + 1) % arguments.size();
    }
    state.SetItemsProcessed(state.iterations());
}

long double ourLog(long double x) {
    return X87Extended::fromFields(correctlyRoundedLog(X87Extended::fromLongDouble(x).fields()))
        .toLongDouble();
}
long double ourExp(long double x) {
    return X87Extended::fromFields(correctlyRoundedExp(X87Extended::fromLongDouble(x).fields()))
        .toLongDouble();
}

void BM_LogOurs(benchmark::State& state) { run(state, ratios(), ourLog); }
void BM_LogLibm(benchmark::State& state) {
    run(state, ratios(), [](long double x) { return std::log(x); });
}
void BM_ExpOurs(benchmark::State& state) { run(state, exponents(), ourExp); }
void BM_ExpLibm(benchmark::State& state) {
    run(state, exponents(), [](long double x) { return std::exp(x); });
}
BENCHMARK(BM_LogOurs);
BENCHMARK(BM_LogLibm);
BENCHMARK(BM_ExpOurs);
BENCHMARK(BM_ExpLibm);

}  // namespace

BENCHMARK_MAIN();
