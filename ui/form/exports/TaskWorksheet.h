// The worksheet for the class's task: what to do in two sentences, the constants and the steps
// from the frequency to the velocity, a table with empty columns for Δf and the line-of-sight
// velocity beside each recorded frequency, and an empty grid with the chart's axes to plot by
// hand. It shows the students' own values and, after "Prüfen", the verdicts and the score; never
// the program's velocities, so it can be handed out in any mode.
#pragma once

#include "model/measurement_log.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/exports/Worksheet.h"

#include <string>

struct TaskSheetOptions {
    std::string DecimalSeparator = ".";
    // "Prüfen" was pressed: each own value's verdict and the score.
    bool WithVerdicts = false;
};

// `grid` is the chart's empty frame at print resolution.
[[nodiscard]] Worksheet MakeTaskWorksheet(const model::MeasurementLog& log,
                                          const TaskSheetOptions& options, vcl::PixelImage grid);
