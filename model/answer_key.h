// The teacher's key to the task: for every position, the answers a student reaches from the
// frequency the program shows, step by step as the worksheet asks, computed and never typed.
#pragma once

#include "model/observed_quantities.h"

#include <vector>

namespace model {

struct AnswerKeyRow {
    int Position = 0;
    ObservedQuantities Quantities{};
    // The frequency as shown (to the kHz), and what follows from it.
    double ShownFrequencyMHz = 0;
    double ShiftMHz = 0;
    double LineOfSightKms = 0;
    double VelocityKms = 0;
    // Enclosed mass in units of MassUnitSolarMasses, from VelocityKms and |r|.
    double MassUnits = 0;
};

// All positions of the galaxy, in the order of the signed distance, as the log sorts them.
std::vector<AnswerKeyRow> AnswerKey(const Galaxy& galaxy);

} // namespace model
