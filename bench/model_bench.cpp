#include "model/mass_model.h"
#include "model/mass_model_fit.h"
#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <benchmark/benchmark.h>

namespace {

// Runs up to five times a second on the user-interface thread (every timer tick).
// cppcheck-suppress constParameterCallback
void BM_GenerateSpectrum(benchmark::State& state) {
    const double velocity = model::RotationTable[18].VelocityKms;
    model::RandomGenerator noise;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(model::GenerateSpectrum(model::StartGalaxy(), velocity, noise));
    }
}
BENCHMARK(BM_GenerateSpectrum);

// The model's share of one step of the up-down control: readings, their texts, a spectrum.
// cppcheck-suppress constParameterCallback
void BM_FullUpdate(benchmark::State& state) {
    int position = model::FirstPosition;
    model::RandomGenerator noise;
    for ([[maybe_unused]] auto _ : state) {
        const model::ObservedQuantities quantities =
            model::ComputeObservedQuantities(model::StartGalaxy(), position);
        benchmark::DoNotOptimize(model::FormatObservedQuantities(quantities, ","));
        benchmark::DoNotOptimize(
            model::GenerateSpectrum(model::StartGalaxy(), quantities.VelocityKms, noise));
        position = position == model::LastPosition ? model::FirstPosition : position + 1;
    }
}
BENCHMARK(BM_FullUpdate);

// "Beste Anpassung": the mass model's least-squares fit over the published radii.
void BM_MassModelBestFit(benchmark::State& state) {
    const model::MassModelData data = model::PublishedMassModel();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(model::BestFit(data));
}
BENCHMARK(BM_MassModelBestFit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
