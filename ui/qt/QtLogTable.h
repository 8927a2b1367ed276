// The log's table on the desktop: a read-only QTreeWidget used as a flat table, one row
// selected at a time. Unlike a QTableWidget it has no row numbers or corner button, which a
// screen reader would otherwise read as nameless parts.
#pragma once

#include "ui/qt/QtControl.h"

#include <QTreeWidget>

class QtLogTable : public QtControl<vcl::TLogTable> {
public:
    explicit QtLogTable(QTreeWidget* table);

    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    [[nodiscard]] int SelectedRow() const override;
    void SelectRow(int row) override;

private:
    QTreeWidget* table_;
};
