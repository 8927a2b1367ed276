// The log's table on the desktop: a read-only QTableWidget, one row selected at a time.
#pragma once

#include "ui/qt/QtControl.h"

#include <QTableWidget>

class QtLogTable : public QtControl<vcl::TLogTable> {
public:
    explicit QtLogTable(QTableWidget* table) : QtControl(table), table_(table) {}

    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    [[nodiscard]] int SelectedRow() const override;
    void SelectRow(int row) override;

private:
    QTableWidget* table_;
};
