/*
 * Takes each position's frequency back from its displayed text and derives shift, line-of-sight
 * speed, rotation speed and enclosed mass from it in turn, so the display's rounding carries
 * through to the mass.
 */
#include "model/answer_key.h"

#include "model/decimal_text.h"
#include "model/enclosed_mass.h"
#include "model/physical_constants.h"

#include <algorithm>

namespace model {

std::vector<AnswerKeyRow> AnswerKey(const Galaxy& galaxy) {
    std::vector<AnswerKeyRow> rows;
    for (int position = FirstPosition; position <= LastPosition; ++position) {
        AnswerKeyRow row;
        row.Position = position;
        row.Quantities = ComputeObservedQuantities(galaxy, position);
        // The students read the shown text, so the key starts from it too.
        row.ShownFrequencyMHz =
            ReadDecimal(FormatObservedQuantities(row.Quantities, ".").Frequency)->Value;
        row.ShiftMHz = row.ShownFrequencyMHz - RestFrequencyMHz;
        // The shift's sign is kept: a shown frequency above the rest frequency gives a positive
        // speed, one below it a negative speed.
        row.LineOfSightKms = SpeedOfLightMs / MetresPerKilometre * row.ShiftMHz / RestFrequencyMHz;
        row.VelocityKms = row.LineOfSightKms / galaxy.SinInclination;
        row.MassUnits = EnclosedMassSolarMasses(row.VelocityKms, row.Quantities.RingDistanceKpc) /
                        MassUnitSolarMasses;
        rows.push_back(row);
    }
    // Rows with equal distances may come out in either order, since std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const AnswerKeyRow& a, const AnswerKeyRow& b) {
        return a.Quantities.RingDistanceKpc < b.Quantities.RingDistanceKpc;
    });
    return rows;
}

} // namespace model
