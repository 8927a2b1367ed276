// What the browser's paint boxes pay on every flush to learn whether their pixels may go to the
// canvas as they are: a scan of the changed area. The form's drawings are opaque, so the scan
// runs to the end; the spectrum is redrawn five times a second, the chart on each change.
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/StraightAlpha.h"
#include "ui/form/drawing/TColor.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SameInStraightAlpha(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    vcl::PixelImage image;
    image.Reset(width, height);
    for (int y = 0; y < height; ++y)
        image.FillRun(y, 0, width - 1, vcl::clWhite);
    const vcl::PixelRect all{0, 0, width, height};
    for (auto _ : state)
        benchmark::DoNotOptimize(vcl::SameInStraightAlpha(image, all));
    state.SetItemsProcessed(state.iterations() * width * height);
}

} // namespace

// The spectrum at 150 % and the chart at 150 %.
BENCHMARK(BM_SameInStraightAlpha)
    ->Args({315, 195})
    ->Args({806, 720})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
