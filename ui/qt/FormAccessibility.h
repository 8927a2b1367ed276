// How screen readers see the form's own kinds of control: the up-down control as a spin button
// with the position as its value, pictures and paint boxes as graphics, and a picture of text
// (the info page) as that text. Qt's own controls need nothing beyond their names.
#pragma once

// Registers the interfaces with Qt; safe to call more than once.
void InstallFormAccessibility();
