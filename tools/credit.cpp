// The credit line in a small hand-drawn pixel font, white on the grey of its group box.
#include "kit.h"
#include "pictures.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Each glyph lists its rows from the cap line (row 0) down; row 6 is the baseline row, rows
// below it are descenders; '#' is lit. The copyright sign starts one row above the cap line.
struct Glyph {
    int top;
    std::vector<const char*> rows;
};

const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> g = {
        {'C',
         {-1,
          {"..#####..", ".#.....#.", "#..###..#", "#.#...#.#", "#.#.....#", "#.#...#.#",
           "#..###..#", ".#.....#.", "..#####.."}}},
        {'R', {0, {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}}},
        {'o', {2, {".###.", "#...#", "#...#", "#...#", ".###."}}},
        {'t', {1, {".#..", "####", ".#..", ".#..", ".#.#", "..#."}}},
        {'a', {2, {".###.", "....#", ".####", "#...#", ".####"}}},
        {'i', {0, {"#", ".", "#", "#", "#", "#", "#"}}},
        {'n', {2, {"#.##.", "##..#", "#...#", "#...#", "#...#"}}},
        {'s', {2, {".####", "#....", ".###.", "....#", "####."}}},
        {'k', {0, {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}}},
        {'u', {2, {"#...#", "#...#", "#...#", "#..##", ".##.#"}}},
        {'r', {2, {"#.##", "##..", "#...", "#...", "#..."}}},
        {'v', {2, {"#...#", "#...#", "#...#", ".#.#.", "..#.."}}},
        {'e', {2, {".###.", "#...#", "#####", "#....", ".###."}}},
        {',', {5, {".#", ".#", "#."}}},
        {'0', {0, {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}}},
        {'2', {0, {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"}}},
        {'6', {0, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}}},
    };
    return g;
}

using Mask = std::vector<std::string>; // rows of '#' (lit) and '.'

// The glyph's rows padded to one width, with its top row in the strip.
Mask maskOf(const Glyph& g) {
    std::size_t width = 0;
    for (const char* row : g.rows)
        width = std::max(width, std::string(row).size());
    Mask m;
    for (const char* row : g.rows) {
        std::string r(row);
        r.resize(width, '.');
        m.push_back(r);
    }
    return m;
}

// Doubles a glyph the way pixel fonts are drawn finer (the EPX rule): each pixel becomes four,
// and a corner of the four takes the colour of its two outer neighbours where they agree, so
// stairs become finer diagonals and round letters rounder.
Mask doubled(const Mask& m) {
    const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h ? m[static_cast<std::size_t>(y)][x] : '.';
    };
    Mask out(static_cast<std::size_t>(2 * h), std::string(static_cast<std::size_t>(2 * w), '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char p = at(x, y), up = at(x, y - 1), rt = at(x + 1, y);
            const char lf = at(x - 1, y), dn = at(x, y + 1);
            const auto put = [&](int dx, int dy, char c) {
                out[static_cast<std::size_t>(2 * y + dy)][static_cast<std::size_t>(2 * x + dx)] = c;
            };
            put(0, 0, lf == up && lf != dn && up != rt ? up : p);
            put(1, 0, up == rt && up != lf && rt != dn ? rt : p);
            put(0, 1, dn == lf && dn != rt && lf != up ? lf : p);
            put(1, 1, rt == dn && rt != up && dn != lf ? dn : p);
        }
    return out;
}

} // namespace

namespace pictures {

QImage credit(int factor) {
    QImage img(150 * factor, 23 * factor, QImage::Format_RGB888);
    img.fill(QColor(88, 88, 88));
    // 'C' stands for the ringed C here; a space advances three columns.
    const char* const text = "C Rotationskurve, 2026";
    const int capRow = 8;
    int x = 2;
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') {
            x += 3;
            continue;
        }
        const Glyph& g = glyphs().at(*c);
        const Mask one = maskOf(g);
        // Twice as fine: the doubled glyph; any other scale: whole blocks.
        const int cell = factor == 2 ? 1 : factor;
        const Mask shape = factor == 2 ? doubled(one) : one;
        const int left = x * factor, top = (capRow + g.top) * factor;
        for (std::size_t r = 0; r < shape.size(); ++r)
            for (std::size_t k = 0; k < shape[r].size(); ++k)
                if (shape[r][k] == '#')
                    for (int dy = 0; dy < cell; ++dy)
                        for (int dx = 0; dx < cell; ++dx)
                            kit::setPixel(img, left + static_cast<int>(k) * cell + dx,
                                          top + static_cast<int>(r) * cell + dy, Qt::white);
        x += static_cast<int>(one[0].size()) + 1;
    }
    return img;
}

} // namespace pictures
