#include "ui/qt/QtLogTable.h"

#include <QItemSelectionModel>

void QtLogTable::SetRows(const std::vector<std::vector<std::string>>& rows) {
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && static_cast<int>(c) < table_->columnCount();
             ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // Numbers line up on their last digit.
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

int QtLogTable::SelectedRow() const {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void QtLogTable::SelectRow(int row) {
    if (row < 0 || row >= table_->rowCount()) {
        table_->clearSelection();
        return;
    }
    table_->setCurrentCell(row, 0);
    table_->selectRow(row);
    table_->scrollToItem(table_->item(row, 0));
}
