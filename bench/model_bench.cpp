#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <benchmark/benchmark.h>

namespace {

// Runs up to five times a second on the user-interface thread (every timer tick).
// cppcheck-suppress constParameterCallback
void BM_GenerateSpectrum(benchmark::State& state) {
    model::FillRotationTable();
    const double velocity = model::RotationTable[18].VelocityKms;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(model::GenerateSpectrum(velocity));
    }
}
BENCHMARK(BM_GenerateSpectrum);

// The model's share of one step of the up-down control: readings, their texts, a spectrum.
// cppcheck-suppress constParameterCallback
void BM_FullUpdate(benchmark::State& state) {
    model::FillRotationTable();
    int position = model::FirstPosition;
    for ([[maybe_unused]] auto _ : state) {
        const model::ObservedQuantities quantities = model::ComputeObservedQuantities(position);
        benchmark::DoNotOptimize(model::FormatObservedQuantities(quantities, ","));
        benchmark::DoNotOptimize(model::GenerateSpectrum(quantities.VelocityKms));
        position = position == model::LastPosition ? model::FirstPosition : position + 1;
    }
}
BENCHMARK(BM_FullUpdate);

} // namespace

BENCHMARK_MAIN();
