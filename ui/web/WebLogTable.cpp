#include "ui/web/WebLogTable.h"

#include <algorithm>
#include <cmath>

namespace web {

using emscripten::val;

namespace {

std::string rowId(int row) {
    return "LogTable-row" + std::to_string(row);
}

} // namespace

WebLogTable::WebLogTable(val grid)
    : WebControl(std::move(grid)),
      body_(element_.call<val>("querySelector", std::string("tbody"))) {}

void WebLogTable::SetRows(const std::vector<std::vector<std::string>>& rows) {
    const val document = val::global("document");
    const val fragment = document.call<val>("createDocumentFragment");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        val tr = document.call<val>("createElement", std::string("tr"));
        tr.set("id", rowId(static_cast<int>(i)));
        tr.call<void>("setAttribute", std::string("role"), std::string("row"));
        tr.call<void>("setAttribute", std::string("aria-selected"), std::string("false"));
        for (const std::string& text : rows[i]) {
            val td = document.call<val>("createElement", std::string("td"));
            td.call<void>("setAttribute", std::string("role"), std::string("gridcell"));
            td.set("textContent", text);
            tr.call<void>("append", td);
        }
        fragment.call<void>("append", tr);
    }
    body_.call<void>("replaceChildren", fragment);
    // New rows carry no selection; the caller selects again where it wants one.
    selected_ = -1;
    element_.call<void>("removeAttribute", std::string("aria-activedescendant"));
}

int WebLogTable::rowCount() const {
    return body_["rows"]["length"].as<int>();
}

int WebLogTable::rowsPerPage() const {
    const double height = element_["clientHeight"].as<double>();
    const val first = body_["rows"][0];
    const double rowHeight = first.isUndefined() ? 0 : first["offsetHeight"].as<double>();
    return rowHeight > 0 ? std::max(1, static_cast<int>(std::floor(height / rowHeight)) - 1) : 1;
}

void WebLogTable::SelectRow(int row) {
    const val rows = body_["rows"];
    if (selected_ >= 0 && selected_ < rowCount())
        rows[selected_].call<void>("setAttribute", std::string("aria-selected"),
                                   std::string("false"));
    if (row < 0 || row >= rowCount()) {
        selected_ = -1;
        element_.call<void>("removeAttribute", std::string("aria-activedescendant"));
        return;
    }
    selected_ = row;
    const val tr = rows[row];
    tr.call<void>("setAttribute", std::string("aria-selected"), std::string("true"));
    element_.call<void>("setAttribute", std::string("aria-activedescendant"), rowId(row));
    val options = val::object();
    options.set("block", std::string("nearest"));
    tr.call<void>("scrollIntoView", options);
}

void WebLogTable::HandleClick(const val& event) {
    const val tr = event["target"].call<val>("closest", std::string("tbody tr"));
    if (tr.isNull())
        return;
    SelectRow(tr["sectionRowIndex"].as<int>());
}

bool WebLogTable::HandleKey(const std::string& key) {
    const int count = rowCount();
    if (count == 0)
        return key == "ArrowUp" || key == "ArrowDown";
    const int current = selected_;
    int next = current;
    if (key == "ArrowDown")
        next = current < 0 ? 0 : current + 1;
    else if (key == "ArrowUp")
        next = current < 0 ? 0 : current - 1;
    else if (key == "Home")
        next = 0;
    else if (key == "End")
        next = count - 1;
    else if (key == "PageDown")
        next = (current < 0 ? 0 : current) + rowsPerPage();
    else if (key == "PageUp")
        next = (current < 0 ? 0 : current) - rowsPerPage();
    else
        return false;
    SelectRow(std::clamp(next, 0, count - 1));
    return true;
}

} // namespace web
