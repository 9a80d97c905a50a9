// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocationcount.h"

#include "drill/deal.h"
#include "drill/numberpool.h"
#include "drill/random.h"
#include "drill/verdict.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using TextPool = std::array<std::string, drill::PoolSize>;

// Times a deal and a verdict, each beside a hand-written baseline, then counts heap allocations
// per call. The benchmarks register themselves before main starts; main runs them through a
// reporter that stores seconds per iteration by function name, and later divides those times into
// ratios. Allocations are counted after the timed run, outside the benchmark loops. Ratios and
// counts are only printed, so a missed target leaves the exit code at 0.
TextPool NumberTexts()
{
    TextPool texts;
    for (int k = 1; k <= drill::PoolSize; ++k)
        texts[static_cast<std::size_t>(k - 1)] = std::to_string(k);
    return texts;
}

void BM_DealNumbers(benchmark::State &state)
{
    for (auto _ : state) {
        drill::Deal deal = drill::DealNumbers();
        benchmark::DoNotOptimize(deal);
    }
}
BENCHMARK(BM_DealNumbers);

// The least a deal can cost: the same 900 draws and swaps, without the refill,
// the clock read and the copy of the fifteen texts.
void BM_SwapShuffleBaseline(benchmark::State &state)
{
    TextPool pool = NumberTexts();
    for (auto _ : state) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const auto j = static_cast<std::size_t>(drill::RandomBelow(drill::PoolSize));
            std::swap(pool[i], pool[j]);
        }
        benchmark::DoNotOptimize(pool.data());
        // Makes the compiler treat the swapped texts as observed, so it cannot drop the stores.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SwapShuffleBaseline);

void BM_VerdictColor(benchmark::State &state)
{
    const TextPool texts = NumberTexts();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drill::VerdictColor(texts[next]));
        // Wraps by comparison, which keeps a division out of the timed work: slot 899 is followed
        // by slot 0.
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_VerdictColor);

void BM_FromCharsVerdictBaseline(benchmark::State &state)
{
    const TextPool texts = NumberTexts();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string &text = texts[next];
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        auto colour = value % 5 == 0 ? drill::DivisibleColor : drill::NotDivisibleColor;
        benchmark::DoNotOptimize(colour);
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_FromCharsVerdictBaseline);

// Prints as usual and keeps each benchmark's real time per iteration, so that
// main can put a benchmark beside its baseline from the same run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Aggregate rows such as mean or median are skipped, since they would overwrite the
            // measured time under the same name. With repetitions the last one stays. The
            // accumulated time covers the whole run: 0.5 s over 1000 iterations is stored as
            // 0.0005.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                secondsPerIteration[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when either benchmark was filtered out of this run.
    double Ratio(const std::string &measured, const std::string &baseline) const
    {
        const auto top = secondsPerIteration.find(measured);
        const auto bottom = secondsPerIteration.find(baseline);
        if (top == secondsPerIteration.end() || bottom == secondsPerIteration.end() || bottom->second <= 0)
            return 0;
        return top->second / bottom->second;
    }

private:
    std::map<std::string, double> secondsPerIteration;
};

template <typename Operation>
double AllocationsPerCall(int calls, Operation operation)
{
    // The counter is program-wide, so only the difference matters: 3 allocations in 1000 calls
    // give 0.003. calls must be positive, as it is the divisor.
    const std::uint64_t before = HeapAllocationCount();
    for (int call = 0; call < calls; ++call)
        operation();
    return static_cast<double>(HeapAllocationCount() - before) / calls;
}

} // namespace

int main(int argc, char **argv)
{
    // Initialize removes the flags it recognises from argv, so whatever remains afterwards is
    // reported as an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);

    // The first deal fills the empty pool; only later deals must reuse it.
    drill::DealNumbers();
    const double perDeal = AllocationsPerCall(1000, [] { benchmark::DoNotOptimize(drill::DealNumbers()); });
    // The texts are built in the capture, before counting starts. next never wraps, so the call
    // count must not exceed the 900 entries.
    const double perVerdict = AllocationsPerCall(900, [texts = NumberTexts(), next = std::size_t{0}]() mutable {
        benchmark::DoNotOptimize(drill::VerdictColor(texts[next++]));
    });

    // A replaced operator new that is not linked in would read as zero.
    const bool counting = AllocationsPerCall(1, [] {
        // The volatile pointer keeps the compiler from eliding the new and delete pair, which
        // would read as zero even with counting active.
        int *volatile block = new int(0);
        delete block;
    }) == 1;
    if (!counting)
        std::printf("heap allocation counting is not active: the counts below mean nothing\n");

    // The strings must match the benchmark function names exactly; a renamed benchmark is not
    // found and prints as 0.00.
    std::printf("deal / baseline ratio: %.2f (target <= 2.0)\n", reporter.Ratio("BM_DealNumbers", "BM_SwapShuffleBaseline"));
    std::printf("verdict / baseline ratio: %.2f\n", reporter.Ratio("BM_VerdictColor", "BM_FromCharsVerdictBaseline"));
    std::printf("heap allocations per deal: %g (target 0)\n", perDeal);
    std::printf("heap allocations per verdict: %g (target 0)\n", perVerdict);
    return 0;
}
