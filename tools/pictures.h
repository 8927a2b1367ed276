// The program's built-in pictures, each made from fixed seeds so that a rerun gives the same
// pixels. `factor` draws the same picture that many times finer: the 1x pixel (x, y) becomes
// the block from (factor x, factor y), and stars, lines and text are drawn at the finer pixels.
#pragma once

#include <QImage>

namespace pictures {

QImage sky(int factor);          // 800 x 720: star field, NGC3198, hydrogen ellipse, radio dish
QImage spectrumAxis(int factor); // 210 x 130: frequency axis under the spectrum trace
QImage infoPage(int factor);     // 930 x 574: the explanation page; null if the text overflows
QImage credit(int factor);       // 150 x 23: credit line in a pixel font
QImage icon(int size);           // size x size: the program icon

} // namespace pictures
