// The students' "Beste Anpassung": the three parameters of the mass model at the least χ²
// within their sliders' ranges.
#pragma once

#include "model/mass_model.h"

namespace model {

MassModelParameters BestFit(const MassModelData& data);

// The same value on the slider's scale: the nearest step inside the range.
double OnSliderStep(double value, const ParameterRange& range);

} // namespace model
