// The log on paper: a title, a line for the student's name and the date, the table as the page
// shows it and the chart. Made once here as a small HTML document that both editions lay out on
// A4 portrait, the desktop through its rich-text document, the browser in an element that only
// its print stylesheet shows. Every text in it is escaped, so a cell can hold any characters.
#pragma once

#include "ui/form/drawing/PixelImage.h"

#include <string>
#include <string_view>
#include <vector>

// The table as the log page shows it: its column titles and each row's texts. A line break in a
// text stays one on paper.
struct WorksheetTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

// A picture of the document at print resolution, and the name its <img> refers to; each edition
// puts the pixels there.
struct WorksheetPicture {
    std::string Source;
    vcl::PixelImage Image;
};

// A part of the log sheet after its chart: a heading, lines of text and a picture, such as the
// mass model the students fitted.
struct WorksheetSection {
    std::string Heading;
    std::vector<std::string> Lines;
    WorksheetPicture Picture;
    std::string PictureDescription;
};

struct Worksheet {
    // Also the name of the print job.
    std::string Title;
    // The whole document; its pictures are named by their sources.
    std::string Html;
    // The chart first, then any section's picture.
    std::vector<WorksheetPicture> Pictures;

    // What the document's chart refers to.
    static constexpr std::string_view ChartSource = "rotationskurve.png";
    // The chart's printed width in CSS pixels (96 per inch): 16 cm, room for its lettering.
    static constexpr int ChartWidthCssPx = 605;
    // The table's text size on paper.
    static constexpr int TablePointSize = 10;
};

// The worksheet of a table and a chart drawn at print resolution, whose shape the document keeps;
// the student's name stands on its name line, or a line to write it on. Sections follow the chart,
// each on a page of its own.
[[nodiscard]] Worksheet MakeWorksheet(const WorksheetTable& table, vcl::PixelImage chart,
                                      std::string_view studentName = {},
                                      std::vector<WorksheetSection> sections = {});

// The pieces both printed sheets are made of: the title with the name and date line, a table
// whose header repeats on every page, and a picture at its source, printed as wide as the chart.
[[nodiscard]] std::string WorksheetHeadHtml(std::string_view title, std::string_view studentName);
[[nodiscard]] std::string WorksheetTableHtml(const WorksheetTable& table, int cellPadding = 3);
[[nodiscard]] std::string WorksheetPictureHtml(const WorksheetPicture& picture,
                                               std::string_view description);

// The text with the characters that HTML gives a meaning (&, <, >, ", ') spelt as references.
[[nodiscard]] std::string EscapedHtml(std::string_view text);
