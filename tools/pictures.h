// The program's built-in pictures, each made from fixed seeds so that a rerun gives the same
// pixels.
#pragma once

#include <QImage>

namespace pictures {

QImage sky();          // 800 x 720: star field, NGC3198, hydrogen ellipse, radio dish
QImage spectrumAxis(); // 210 x 130: frequency axis under the spectrum trace
QImage infoPage();     // 930 x 574: the explanation page
QImage credit();       // 150 x 23: credit line in a pixel font
QImage icon(int size); // size x size: the program icon

} // namespace pictures
