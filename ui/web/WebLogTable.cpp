/*
 * Fills an HTML table in the page and runs its row selection, in-place cell editing and error
 * message through the DOM. SetColumns goes before SetRows: it fixes which cells SetRows marks as
 * editable and which newly added column it scrolls into view. The selected, edited and faulty rows
 * are kept as positions in the table body, -1 for none, so SetRows resets all three when it
 * replaces the rows. Choices made by click or key end in RowSelected or CellEdited, while a direct
 * call to SelectRow raises neither.
 */
#include "ui/web/WebLogTable.h"

#include "ui/form/pages/CellErrorLook.h"

#include <algorithm>
#include <cmath>

namespace web {

using emscripten::val;

namespace {

// The id that aria-activedescendant names, so SetRows and SelectRow must both build it here; row 3
// gives "LogTable-row3".
std::string rowId(int row) {
    return "LogTable-row" + std::to_string(row);
}

// The faulty cell, and a field opened in it, point here through aria-describedby.
constexpr const char* ErrorId = "LogTable-error";
constexpr const char* EditorId = "LogTable-editor";
constexpr const char* SignKeyId = "LogTable-sign";
// The message's widest size in the form's pixels.
constexpr double ErrorWidth = 300;

} // namespace

// The grid must already hold a "thead tr" and a tbody and have a parent element. Both parts are
// looked up once and kept, which works because later calls replace only their children, never the
// elements themselves.
WebLogTable::WebLogTable(val grid)
    : WebControl(std::move(grid)),
      head_(element_.call<val>("querySelector", std::string("thead tr"))),
      body_(element_.call<val>("querySelector", std::string("tbody"))),
      error_(val::global("document").call<val>("createElement", std::string("div"))),
      editor_(val::null()), signKey_(val::null()) {
    // Beside the grid rather than in it, so it is not cut off where the grid's rows end.
    error_.set("id", std::string(ErrorId));
    error_.set("className", std::string("cell-error"));
    // Replaces the whole style attribute, so it has to come before placeError sets left, width and
    // top one by one.
    error_.call<void>("setAttribute", std::string("style"), std::string(look::CellErrorStyle));
    error_.call<void>("setAttribute", std::string("role"), std::string("alert"));
    error_.set("hidden", true);
    element_["parentElement"].call<void>("append", error_);
}

// The editable column is taken even when the titles are unchanged, but existing cells keep their
// marking until the next SetRows.
void WebLogTable::SetColumns(const std::vector<std::string>& titles, int editableColumn) {
    editableColumn_ = editableColumn;
    if (titles == titles_)
        return;
    addedColumn_ = -1;
    // The first differing title is taken as the added one: A, B, C becoming A, B, X, C gives 2,
    // and A, B, C, D gives 3, as the old list then ends first. The longer new list keeps that
    // index in range. The very first titles count as no addition.
    if (!titles_.empty() && titles.size() > titles_.size()) {
        const auto added = std::mismatch(titles_.begin(), titles_.end(), titles.begin());
        addedColumn_ = static_cast<int>(added.second - titles.begin());
    }
    titles_ = titles;
    const val document = val::global("document");
    const val fragment = document.call<val>("createDocumentFragment");
    for (const std::string& title : titles) {
        val th = document.call<val>("createElement", std::string("th"));
        th.call<void>("setAttribute", std::string("role"), std::string("columnheader"));
        th.set("textContent", title);
        fragment.call<void>("append", th);
    }
    head_.call<void>("replaceChildren", fragment);
}

void WebLogTable::SetRows(const std::vector<std::vector<std::string>>& rows) {
    // The rows under an open text field go; so does the field, without a value.
    editingRow_ = -1;
    // Forgotten before the rows are replaced: if removing the focused field raises focusout,
    // HandleEditorEvent finds no open edit and CellEdited is not raised.
    editor_ = val::null();
    // A message does not outlive its rows; to keep one, ShowCellError is called again after the
    // new rows are set.
    ShowCellError(-1, "");
    const val document = val::global("document");
    const val fragment = document.call<val>("createDocumentFragment");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        val tr = document.call<val>("createElement", std::string("tr"));
        tr.set("id", rowId(static_cast<int>(i)));
        tr.call<void>("setAttribute", std::string("role"), std::string("row"));
        tr.call<void>("setAttribute", std::string("aria-selected"), std::string("false"));
        for (std::size_t column = 0; column < rows[i].size(); ++column) {
            val td = document.call<val>("createElement", std::string("td"));
            td.call<void>("setAttribute", std::string("role"), std::string("gridcell"));
            if (static_cast<int>(column) == editableColumn_) {
                td.call<void>("setAttribute", std::string("aria-readonly"), std::string("false"));
                td.set("className", std::string("editable"));
            }
            // Set as text, so a "<" in a value is shown as it stands and not read as markup.
            td.set("textContent", rows[i][column]);
            tr.call<void>("append", td);
        }
        fragment.call<void>("append", tr);
    }
    body_.call<void>("replaceChildren", fragment);
    if (addedColumn_ >= 0) {
        val options = val::object();
        options.set("block", std::string("nearest"));
        options.set("inline", std::string("nearest"));
        head_["cells"][addedColumn_].call<void>("scrollIntoView", options);
        // Scrolls once per added column; later rows under the same titles leave the sideways
        // position alone.
        addedColumn_ = -1;
    }
    // New rows carry no selection; the caller selects again where it wants one.
    selected_ = -1;
    // Row ids are reused, so a leftover reference would name the new row at the old position as
    // active.
    element_.call<void>("removeAttribute", std::string("aria-activedescendant"));
}

int WebLogTable::rowCount() const {
    return body_["rows"]["length"].as<int>();
}

// One row less than fits, so a page step keeps a row in common: a height of 300 with rows of 24
// fits 12 and gives 11. At least 1, also when there are no rows or the first has no height.
int WebLogTable::rowsPerPage() const {
    const double height = element_["clientHeight"].as<double>();
    const val first = body_["rows"][0];
    const double rowHeight = first.isUndefined() ? 0 : first["offsetHeight"].as<double>();
    return rowHeight > 0 ? std::max(1, static_cast<int>(std::floor(height / rowHeight)) - 1) : 1;
}

// A row outside the table clears the selection. The old row is unmarked first, so at most one row
// carries aria-selected "true".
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

// Without this the press would take the focus from the field, and the focusout would close the
// edit before the click reaches the sign key.
void WebLogTable::HandlePointerDown(const val& event) {
    if (editingRow_ >= 0 && event["target"].strictlyEquals(signKey_))
        event.call<void>("preventDefault");
}

void WebLogTable::HandleClick(const val& event) {
    if (editingRow_ >= 0) {
        if (event["target"].strictlyEquals(signKey_)) {
            std::string text = editor_["value"].as<std::string>();
            // "5" becomes "-5", "-5" becomes "5", and an empty field gets "-" so the number can be
            // typed after it.
            text = !text.empty() && text.front() == '-' ? text.substr(1) : "-" + text;
            editor_.set("value", text);
            editor_.call<void>("focus");
        }
        return;
    }
    // Null for a click on the titles or on the grid's empty space, which leaves the selection as
    // it is.
    const val tr = event["target"].call<val>("closest", std::string("tbody tr"));
    if (tr.isNull())
        return;
    // Counted within the tbody, the same numbering as selected_ and the row ids; the title row is
    // not included.
    const int row = tr["sectionRowIndex"].as<int>();
    // A second click or tap on the selected row's cell edits it, as in a spreadsheet.
    const val td = event["target"].call<val>("closest", std::string("td"));
    if (row == selected_ && editableColumn_ >= 0 && !td.isNull() &&
        td["cellIndex"].as<int>() == editableColumn_) {
        beginEdit(row, {}, false);
        return;
    }
    selectByUser(row);
}

// Passes on selected_ rather than the argument, so the handler learns what SelectRow really
// settled on.
void WebLogTable::selectByUser(int row) {
    SelectRow(row);
    if (RowSelected)
        RowSelected(selected_);
}

// Null when no column is editable, the row is out of range or the row has fewer cells than that
// column needs. Callers can therefore pass -1 without checking.
val WebLogTable::editableCell(int row) const {
    if (editableColumn_ < 0 || row < 0 || row >= rowCount())
        return val::null();
    const val cell = body_["rows"][row]["cells"][editableColumn_];
    return cell.isUndefined() ? val::null() : cell;
}

// With `replace` the field starts with the typed key alone: 7 on a cell showing "120" opens it
// with "7". Otherwise it opens with the cell's text, all selected, so typing overwrites it.
void WebLogTable::beginEdit(int row, const std::string& typed, bool replace) {
    val cell = editableCell(row);
    if (cell.isNull())
        return;
    const val document = val::global("document");
    editor_ = document.call<val>("createElement", std::string("input"));
    editor_.set("type", std::string("text"));
    editor_.set("id", std::string(EditorId));
    editor_.set("autocomplete", std::string("off"));
    // Digits and the decimal separator on a touch keyboard; the minus, which that keyboard lacks
    // on iPhones, is the sign key's. The field still takes any text, which the form then reads.
    editor_.call<void>("setAttribute", std::string("inputmode"), std::string("decimal"));
    editor_.call<void>("setAttribute", std::string("aria-label"),
                       "Eigene Geschwindigkeit in km/s, Position " +
                           body_["rows"][row]["cells"][0]["textContent"].as<std::string>());
    if (errorRow_ == row)
        editor_.call<void>("setAttribute", std::string("aria-describedby"), std::string(ErrorId));
    // Read before the field and the sign key go in, since the cell's text would then include the
    // key's sign.
    shownText_ = cell["textContent"].as<std::string>();
    editor_.set("value", replace ? typed : shownText_);
    signKey_ = document.call<val>("createElement", std::string("button"));
    signKey_.set("type", std::string("button"));
    signKey_.set("id", std::string(SignKeyId));
    // Out of the Tab order, so Tab leaves the field directly instead of stopping at the key.
    signKey_.set("tabIndex", -1);
    signKey_.set("textContent", std::string("\u00b1"));
    signKey_.call<void>("setAttribute", std::string("aria-label"),
                        std::string("Vorzeichen wechseln"));
    cell.call<void>("replaceChildren", editor_, signKey_);
    editingRow_ = row;
    editor_.call<void>("focus");
    // The field and its sign key in the grid's view, where the screen has room for both.
    val options = val::object();
    options.set("block", std::string("nearest"));
    options.set("inline", std::string("nearest"));
    signKey_.call<void>("scrollIntoView", options);
    if (!replace)
        editor_.call<void>("select");
}

// The edit's state is cleared before anything touches the focus. Moving it to the grid raises
// focusout on the field, which comes back through HandleEditorEvent; with editingRow_ still set,
// Escape would keep the text after all and Enter would report it twice.
void WebLogTable::endEdit(bool keep) {
    const int row = editingRow_;
    if (row < 0)
        return;
    editingRow_ = -1;
    const val editor = editor_;
    editor_ = val::null();
    signKey_ = val::null();
    const std::string text = editor["value"].as<std::string>();
    // Back to the grid when the field had the focus; a focus moving elsewhere stays there.
    if (val::global("document")["activeElement"].strictlyEquals(editor))
        element_.call<void>("focus");
    val cell = editableCell(row);
    // The cell shows what the log holds until the page sets the rows again.
    if (!cell.isNull())
        cell.set("textContent", shownText_);
    // Last, when the field is gone and the cell restored, so the handler may set the rows or show
    // an error without meeting a half-closed edit.
    if (keep && CellEdited)
        CellEdited(row, text);
}

bool WebLogTable::HandleEditorEvent(const val& event) {
    if (editingRow_ < 0 || !event["target"].strictlyEquals(editor_))
        return false;
    const std::string type = event["type"].as<std::string>();
    if (type == "focusout") {
        endEdit(true);
        return true;
    }
    if (type != "keydown")
        return false;
    // The field's keys are the field's: no step, no delete, no leaving the page.
    event.call<void>("stopPropagation");
    const std::string key = event["key"].as<std::string>();
    if (key == "Enter" || key == "Escape") {
        event.call<void>("preventDefault");
        endEdit(key == "Enter");
    }
    // Also true once the edit has ended, so the Enter that closed the field is not passed on to
    // HandleKey, which could open it again.
    return true;
}

// One message element serves the whole grid, so showing an error drops the previous one. An empty
// message, or a row without an editable cell, hides it.
void WebLogTable::ShowCellError(int row, const std::string& message) {
    const val previous = editableCell(errorRow_);
    if (!previous.isNull())
        previous.call<void>("removeAttribute", std::string("aria-describedby"));
    const val cell = editableCell(row);
    if (message.empty() || cell.isNull()) {
        errorRow_ = -1;
        error_.set("textContent", std::string());
        error_.set("hidden", true);
        return;
    }
    errorRow_ = row;
    cell.call<void>("setAttribute", std::string("aria-describedby"), std::string(ErrorId));
    error_.set("textContent", message);
    // Shown before it is placed, because a hidden element measures a height of 0.
    error_.set("hidden", false);
    placeError();
}

void WebLogTable::placeError() {
    const val cell = editableCell(errorRow_);
    if (cell.isNull())
        return;
    val options = val::object();
    options.set("block", std::string("nearest"));
    // Scrolled first, as the positions measured below change with it.
    cell.call<void>("scrollIntoView", options);
    // In the form's own pixels, whatever scale the page shows the form at.
    const val gridBox = element_.call<val>("getBoundingClientRect");
    const val cellBox = cell.call<val>("getBoundingClientRect");
    const double gridWidth = element_["offsetWidth"].as<double>();
    // The bounding boxes include the page's scaling, the offset sizes do not. A grid 600 wide
    // shown at 900 gives 1.5, so a measured distance of 300 is 200 in the form's pixels.
    const double scale = gridWidth > 0 ? gridBox["width"].as<double>() / gridWidth : 1;
    const double width = std::min(ErrorWidth, gridWidth - 8);
    const double gridLeft = element_["offsetLeft"].as<double>();
    const double gridTop = element_["offsetTop"].as<double>();
    const double cellRight =
        gridLeft + (cellBox["right"].as<double>() - gridBox["left"].as<double>()) / scale;
    // Right edges aligned, then kept 4 px inside the grid: with the grid at 10 and 600 wide, a
    // cell ending at 250 would put a 300 px message at -50, so it goes to 14. Limiting the width
    // to the grid's less 8 keeps the lower bound from passing the upper, which std::clamp
    // requires.
    const double left =
        std::clamp(cellRight - width, gridLeft + 4, gridLeft + gridWidth - width - 4);
    val style = error_["style"];
    style.set("left", std::to_string(left) + "px");
    style.set("width", std::to_string(width) + "px");
    // Measured after the width is set, since the width decides how the text wraps.
    const double height = error_["offsetHeight"].as<double>();
    double top = gridTop + (cellBox["bottom"].as<double>() - gridBox["top"].as<double>()) / scale;
    // Below the cell unless that would pass the grid's bottom edge, then above it: with the bottom
    // at 220, a 40 px message under a cell ending at 200 would reach 240.
    if (top + height > gridTop + element_["offsetHeight"].as<double>())
        top =
            gridTop + (cellBox["top"].as<double>() - gridBox["top"].as<double>()) / scale - height;
    style.set("top", std::to_string(top) + "px");
}

// Editing keys are tried before movement, and only with a row selected. False leaves the key to
// the browser.
bool WebLogTable::HandleKey(const std::string& key, input::KeyModifiers modifiers) {
    if (input::BrowserOrDesktopKey(modifiers))
        return false;
    const input::CellEditStart edit = input::CellEditKey(key, modifiers);
    if (editableColumn_ >= 0 && selected_ >= 0 && edit != input::CellEditStart::None) {
        const bool typed = edit == input::CellEditStart::TypedText;
        beginEdit(selected_, typed ? key : std::string(), typed);
        return true;
    }
    // An empty table still takes the up and down arrows, so they do not scroll the page; other
    // keys pass through.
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
    // Stops at the ends: of 10 rows, a page step of 5 from row 8 gives 13 and lands on 9.
    // RowSelected is raised even when the row stays the same.
    selectByUser(std::clamp(next, 0, count - 1));
    return true;
}

} // namespace web
