// The measurement log's table: a grid of text rows under column titles that the page sets. The
// grid itself takes the focus; the selected row is its active descendant, so a screen reader
// follows the selection as the arrow keys move it. One column may be edited in place: F2,
// Enter or typing on the selected row, or a click (a tap) on that row's cell once it is
// selected, puts a named text field into the cell.
#pragma once

#include "ui/form/Controls.h"
#include "ui/form/InputRules.h"
#include "ui/web/WebControl.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace web {

class WebLogTable : public WebControl<vcl::TLogTable> {
public:
    explicit WebLogTable(emscripten::val grid);

    void SetColumns(const std::vector<std::string>& titles, int editableColumn) override;
    void SetRows(const std::vector<std::vector<std::string>>& rows) override;

    void SelectRow(int row) override;
    void ShowCellError(int row, const std::string& message) override;

    // A click on a row selects it; on the editable cell of the selected row it edits the cell.
    // On the open field's sign key it turns the typed value's sign.
    void HandleClick(const emscripten::val& event);
    // A press on the sign key leaves the focus, and the touch keyboard, in the field.
    void HandlePointerDown(const emscripten::val& event);
    // Up, Down, Home, End, Page Up and Page Down move the selection; the input table's keys
    // that edit a cell edit the selected row's. True when the key was one of them; with Alt,
    // Ctrl or Meta no key is, those are the browser's.
    bool HandleKey(const std::string& key, input::KeyModifiers modifiers);
    // Whether the event comes from the cell's text field, which then takes it (Enter keeps the
    // text, Escape drops it, leaving the field keeps it).
    bool HandleEditorEvent(const emscripten::val& event);

private:
    // Selects the row as the user's choice, which the form learns.
    void selectByUser(int row);
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int rowsPerPage() const;
    [[nodiscard]] emscripten::val editableCell(int row) const;
    void beginEdit(int row, const std::string& typed, bool replace);
    // Closes the text field; raises CellEdited when `keep`.
    void endEdit(bool keep);
    void placeError();

    emscripten::val head_;
    emscripten::val body_;
    emscripten::val error_;
    emscripten::val editor_;
    // Beside the field: the sign, which the touch keyboards for numbers lack on some phones.
    emscripten::val signKey_;
    int selected_ = -1;
    int editableColumn_ = -1;
    int editingRow_ = -1;
    int errorRow_ = -1;
    // A column was added: once its rows are in, the grid scrolls it into view, since on a narrow
    // screen it may lie beyond the grid's right edge (the verdicts after "Prüfen"). -1: none.
    int addedColumn_ = -1;
    std::vector<std::string> titles_;
    // The edited cell's text before its field opened.
    std::string shownText_;
};

} // namespace web
