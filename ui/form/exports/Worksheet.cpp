#include "ui/form/exports/Worksheet.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::string_view WorksheetTitle = "Rotationskurve von NGC3198 – Messprotokoll";
constexpr std::string_view NameLineBlank = "______________________________";
constexpr std::string_view DateLine = "    Datum: ________________";

// A cell's element with its escaped text, its lines broken as on the page; numbers line up on
// their last digit.
std::string cell(std::string_view tag, const std::string& text) {
    std::string html = "<";
    html += tag;
    html += " align=\"right\">";
    const std::string escaped = EscapedHtml(text);
    for (const char c : escaped)
        html += c == '\n' ? std::string("<br>") : std::string(1, c);
    html += "</";
    html += tag;
    html += ">";
    return html;
}

} // namespace

std::string WorksheetTableHtml(const WorksheetTable& table, int cellPadding) {
    // The header in <thead>: both the browser and the desktop's document repeat it on every
    // page the table runs onto.
    // The page's width, so that the column titles keep to their own lines.
    std::string html = "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"" +
                       std::to_string(cellPadding) +
                       "\" style=\"border-collapse: collapse; font-size: " +
                       std::to_string(Worksheet::TablePointSize) + "pt\">\n<thead><tr>";
    for (const std::string& title : table.Header)
        html += cell("th", title);
    html += "</tr></thead>\n<tbody>\n";
    for (const std::vector<std::string>& row : table.Rows) {
        html += "<tr>";
        for (const std::string& text : row)
            html += cell("td", text);
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string EscapedHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string WorksheetHeadHtml(std::string_view title, std::string_view studentName) {
    // A paragraph, not a heading: the desktop's document would enlarge a heading's given size.
    std::string html =
        "<p style=\"font-size: 16pt; font-weight: bold\">" + EscapedHtml(title) + "</p>\n";
    const std::string nameLine =
        "Name: " + std::string(studentName.empty() ? NameLineBlank : studentName) +
        std::string(DateLine);
    html += "<p style=\"font-size: 12pt; white-space: pre\">" + EscapedHtml(nameLine) + "</p>\n";
    return html;
}

std::string WorksheetPictureHtml(const WorksheetPicture& picture, std::string_view description) {
    const vcl::PixelImage& image = picture.Image;
    const int height =
        image.Width() > 0
            ? static_cast<int>(std::lround(static_cast<double>(image.Height()) *
                                           Worksheet::ChartWidthCssPx / image.Width()))
            : 0;
    return "<p class=\"chart\"><img src=\"" + EscapedHtml(picture.Source) + "\" width=\"" +
           std::to_string(Worksheet::ChartWidthCssPx) + "\" height=\"" + std::to_string(height) +
           "\" alt=\"" + EscapedHtml(description) + "\"></p>\n";
}

Worksheet MakeWorksheet(const WorksheetTable& table, vcl::PixelImage chart,
                        std::string_view studentName, std::vector<WorksheetSection> sections) {
    Worksheet sheet;
    sheet.Title = std::string(WorksheetTitle);
    sheet.Pictures.push_back({std::string(Worksheet::ChartSource), std::move(chart)});
    sheet.Html = WorksheetHeadHtml(sheet.Title, studentName) + WorksheetTableHtml(table) +
                 WorksheetPictureHtml(sheet.Pictures.front(), "Rotationskurve");
    for (WorksheetSection& section : sections) {
        // A page of its own, so the section's chart is never split from its heading.
        sheet.Html += "<p style=\"page-break-before: always; font-size: 14pt; font-weight: "
                      "bold\">" +
                      EscapedHtml(section.Heading) + "</p>\n";
        for (const std::string& line : section.Lines)
            sheet.Html += "<p style=\"font-size: 11pt\">" + EscapedHtml(line) + "</p>\n";
        sheet.Html += WorksheetPictureHtml(section.Picture, section.PictureDescription);
        sheet.Pictures.push_back(std::move(section.Picture));
    }
    return sheet;
}
