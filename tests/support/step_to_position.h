// Brings the form to a position the way the user's arrows do: one step at a time, each step an
// update of the readings and the drawings.
#pragma once

#include "ui/form/Unit1.h"

// Stops at the control's end where `position` lies beyond it.
inline void StepToPosition(TForm1& form, int position) {
    vcl::TUpDown& upDown = *form.UpDown1;
    while (upDown.Position() != position) {
        const int before = upDown.Position();
        upDown.StepOnce(before < position ? vcl::btNext : vcl::btPrev);
        if (upDown.Position() == before)
            return;
    }
}
