// What screen readers hear about the measurement: the up-down control's value, the state of the
// two drawings and the readings after a step. German, with the decimal separator in force, so
// that both editions say exactly what the form shows.
#pragma once

#include "model/observed_quantities.h"

#include <string>

namespace spoken {

// "Position 18 von 57".
[[nodiscard]] std::string PositionText(int position);

// Where the beam points on the sky picture.
[[nodiscard]] std::string BeamDescription(const model::ObservedQuantities& quantities,
                                          const model::ObservedTexts& texts);

// Where the hydrogen line stands in the spectrum, against the rest frequency.
[[nodiscard]] std::string SpectrumDescription(const model::ObservedQuantities& quantities,
                                              const model::ObservedTexts& texts,
                                              const std::string& decimalSeparator);

// The new readings after a step, in one sentence; without the velocity while the students
// compute it themselves.
[[nodiscard]] std::string StepAnnouncement(int position, const model::ObservedTexts& texts,
                                           bool velocityShown = true);

} // namespace spoken
