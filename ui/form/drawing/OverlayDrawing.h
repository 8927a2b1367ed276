// The beam over the sky picture and the spectrum trace over the axis picture, as pure functions
// of a canvas and what they show.
#pragma once

#include "model/spectrum.h"
#include "ui/form/drawing/TCanvas.h"

namespace overlay {

// The sky picture's column of a viewing angle, rounded half to even.
int BeamColumn(double angleArcmin);

// The red spot on the galaxy's major axis and the two crossing lines from the dish's rim.
void DrawBeamAt(vcl::TCanvas& canvas, double angleArcmin);

// The blue trace of one spectrum, channel i at column i - 10.
void DrawTraceOf(vcl::TCanvas& canvas, const model::SpectrumTrace& trace);

} // namespace overlay
