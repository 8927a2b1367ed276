// The log's table on the desktop: a QTreeWidget used as a flat table, one row selected at a
// time. Unlike a QTableWidget it has no row numbers or corner button, which a screen reader
// would otherwise read as nameless parts. One column may be edited in place, like a
// spreadsheet's cell: F2, Return or typing on the selected row, or a double click.
#pragma once

#include "ui/qt/QtControl.h"

#include <QTreeWidget>

#include <optional>
#include <utility>

class LogCellDelegate;
class QLabel;

class QtLogTable : public QObject, public QtControl<vcl::TLogTable> {
public:
    explicit QtLogTable(QTreeWidget* table);
    // The table and its delegate outlive this view while the window is taken down; an editor
    // that closes then must not call back into it.
    ~QtLogTable() override;
    QtLogTable(const QtLogTable&) = delete;
    QtLogTable& operator=(const QtLogTable&) = delete;

    void SetColumns(const std::vector<std::string>& titles, int editableColumn) override;
    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    // The selected row's index, -1 when none is selected.
    [[nodiscard]] int SelectedRow() const;
    void SelectRow(int row) override;
    void ShowCellError(int row, const std::string& message) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the editor on the row's editable cell; `typed` replaces its text.
    bool edit(QTreeWidgetItem* item, const std::optional<QString>& typed);
    void placeError();
    void fitColumns();

    QTreeWidget* table_;
    LogCellDelegate* delegate_;
    QLabel* error_;
    int editableColumn_ = -1;
    int errorRow_ = -1;
    // The program is replacing the rows or selecting one: the user selected nothing.
    bool settingFromCode_ = false;
    // The text confirmed in the editor, raised once the editor has closed.
    std::optional<std::pair<int, QString>> committed_;
};
