// The credit line in a small hand-drawn pixel font, white on the grey of its group box.
#include "kit.h"
#include "pictures.h"

#include <map>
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

} // namespace

namespace pictures {

QImage credit() {
    QImage img(150, 23, QImage::Format_RGB888);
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
        int width = 0;
        for (std::size_t r = 0; r < g.rows.size(); ++r) {
            const std::string row = g.rows[r];
            width = std::max(width, static_cast<int>(row.size()));
            for (std::size_t k = 0; k < row.size(); ++k)
                if (row[k] == '#')
                    kit::setPixel(img, x + static_cast<int>(k),
                                  capRow + g.top + static_cast<int>(r), Qt::white);
        }
        x += width + 1;
    }
    return img;
}

} // namespace pictures
