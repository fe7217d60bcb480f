#include "platform/Locale.h"
#include "platform/Twips.h"

#include <benchmark/benchmark.h>

// The decimal separator is read from the environment at every call; number formatting asks for it
// often, so its cost matters.
static void BM_GetUserDecimalSeparator(benchmark::State& state)
{
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetUserDecimalSeparator());
    qunsetenv("LC_NUMERIC");
}
BENCHMARK(BM_GetUserDecimalSeparator);

static void BM_TwipsToPixels(benchmark::State& state)
{
    int twips = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TwipsToPixels(twips));
        twips = (twips + 97) % 20000;
    }
}
BENCHMARK(BM_TwipsToPixels);
