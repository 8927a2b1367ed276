// The measurement log's table: a grid of text rows under the column titles that the page took
// from the form description. The grid itself takes the focus; the selected row is its active
// descendant, so a screen reader follows the selection as the arrow keys move it.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace web {

class WebLogTable : public WebControl<vcl::TLogTable> {
public:
    explicit WebLogTable(emscripten::val grid);

    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    [[nodiscard]] int SelectedRow() const override { return selected_; }
    void SelectRow(int row) override;

    // A click on a row selects it.
    void HandleClick(const emscripten::val& event);
    // Up, Down, Home, End, Page Up and Page Down move the selection; true when the key was one
    // of them.
    bool HandleKey(const std::string& key);

private:
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int rowsPerPage() const;

    emscripten::val body_;
    int selected_ = -1;
};

} // namespace web
