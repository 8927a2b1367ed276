#include "ui/form/exports/Worksheet.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::string_view WorksheetTitle = "Rotationskurve von NGC3198 – Messprotokoll";
constexpr std::string_view NameAndDateLine =
    "Name: ______________________________    Datum: ________________";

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

std::string tableHtml(const WorksheetTable& table) {
    // The header in <thead>: both the browser and the desktop's document repeat it on every
    // page the table runs onto.
    // The page's width, so that the column titles keep to their own lines.
    std::string html = "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                       "style=\"border-collapse: collapse; font-size: " +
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

} // namespace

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

Worksheet MakeWorksheet(const WorksheetTable& table, vcl::PixelImage chart) {
    Worksheet sheet;
    sheet.Title = std::string(WorksheetTitle);
    const int chartHeight =
        chart.Width() > 0
            ? static_cast<int>(std::lround(static_cast<double>(chart.Height()) *
                                           Worksheet::ChartWidthCssPx / chart.Width()))
            : 0;
    std::string& html = sheet.Html;
    // A paragraph, not a heading: the desktop's document would enlarge a heading's given size.
    html = "<p style=\"font-size: 16pt; font-weight: bold\">" + EscapedHtml(sheet.Title) + "</p>\n";
    html +=
        "<p style=\"font-size: 12pt; white-space: pre\">" + EscapedHtml(NameAndDateLine) + "</p>\n";
    html += tableHtml(table);
    html += "<p class=\"chart\"><img src=\"" + EscapedHtml(Worksheet::ChartSource) + "\" width=\"" +
            std::to_string(Worksheet::ChartWidthCssPx) + "\" height=\"" +
            std::to_string(chartHeight) + "\" alt=\"Rotationskurve\"></p>\n";
    sheet.Chart = std::move(chart);
    return sheet;
}
