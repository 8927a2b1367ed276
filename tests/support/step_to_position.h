// Brings the telescope to a position the way the user's arrows do: one step at a time, each step
// an update of the readings and the drawings.
#pragma once

#include "ui/form/Controls.h"

// Stops at the control's end where `position` lies beyond it. `UpDown` is an edition's or a
// fake's up-down: it steps on StepOnce and tells its position.
template <typename UpDown> void StepToPosition(UpDown& upDown, int position) {
    while (upDown.Position() != position) {
        const int before = upDown.Position();
        upDown.StepOnce(before < position ? vcl::btNext : vcl::btPrev);
        if (upDown.Position() == before)
            return;
    }
}
