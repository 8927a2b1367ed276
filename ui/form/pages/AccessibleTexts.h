// What screen readers hear about the measurement: the up-down control's value, the state of the
// two drawings and the readings after a step. German, with the decimal separator in force, so
// that both editions say exactly what the form shows.
#pragma once

#include "model/observed_quantities.h"

#include <cstddef>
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

// What the log holds now, after a change: "Das Protokoll ist leer." / "1 Messwert im Protokoll."
[[nodiscard]] std::string LogSizeText(std::size_t rows);

// After "Zeile löschen": which row went and what is left.
[[nodiscard]] std::string RowDeletedAnnouncement(int position, std::size_t rowsLeft);
// After "Alle löschen" was confirmed.
[[nodiscard]] std::string LogClearedAnnouncement();
// After "Rückgängig": the deleted rows are back.
[[nodiscard]] std::string DeletionUndoneAnnouncement(std::size_t rows);
// After a student's own velocity was stored in the log, as the table shows it; an empty text
// says it was cleared.
[[nodiscard]] std::string OwnVelocityStoredAnnouncement(int position,
                                                        const std::string& velocityText);
// After "Beste Anpassung": the three values the sliders now show and the fit's χ²/N.
[[nodiscard]] std::string BestFitAnnouncement(const std::string& massToLight,
                                              const std::string& coreRadius,
                                              const std::string& asymptoticSpeed,
                                              const std::string& chiSquared);

} // namespace spoken
