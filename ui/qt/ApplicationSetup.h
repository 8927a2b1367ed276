#pragma once

// The look the window is designed for: the classic Windows style, and open fonts in place of
// the classic Windows faces the form names. Call once, after the application object exists.
void SetUpApplicationLook();
