// How the up-down control steps, the same in both editions: one step moves the position by the
// increment towards the arrow's side, never leaves [Min, Max] and never wraps around. A held
// arrow steps on its press, then again after a delay, then at a constant rate.
#pragma once

#include "ui/form/Controls.h"

namespace vcl {

inline constexpr int UpDownRepeatDelayMs = 400;
inline constexpr int UpDownRepeatIntervalMs = 100;

struct UpDownStepping {
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int Increment = 1;

    // Moves the position one step; false, with nothing changed, where the step would leave the
    // range.
    bool Step(TUDBtnType button) {
        const int target = button == btNext ? Position + Increment : Position - Increment;
        if (target < Min || target > Max)
            return false;
        Position = target;
        return true;
    }
};

} // namespace vcl
