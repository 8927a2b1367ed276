#include "ui/qt/QtLogTable.h"

#include <QHeaderView>
#include <QStringList>

QtLogTable::QtLogTable(QTreeWidget* table) : QtControl(table), table_(table) {
    // The columns share the width, so they keep fitting when the form is drawn scaled.
    table_->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The position's few digits leave the room to the titles with units.
    table_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A stretched last section keeps its widest size when the form shrinks, and then the
    // velocities are cut off behind a scroll bar.
    table_->header()->setStretchLastSection(false);
}

void QtLogTable::SetRows(const std::vector<std::vector<std::string>>& rows) {
    table_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::vector<std::string>& row : rows) {
        QStringList texts;
        for (const std::string& text : row)
            texts << QString::fromStdString(text);
        auto* item = new QTreeWidgetItem(texts);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        // Numbers line up on their last digit.
        for (int column = 0; column < texts.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    table_->addTopLevelItems(items);
    // Every row may be new. Qt repaints only part of the rows after the items are replaced (the
    // first one, when "v selbst berechnen" hides every velocity), and the rest kept their old
    // texts on screen until the mouse passed over them.
    table_->viewport()->update();
}

int QtLogTable::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = table_->selectedItems();
    return selected.isEmpty() ? -1 : table_->indexOfTopLevelItem(selected.front());
}

void QtLogTable::SelectRow(int row) {
    QTreeWidgetItem* item = table_->topLevelItem(row);
    if (item == nullptr) {
        table_->clearSelection();
        return;
    }
    table_->setCurrentItem(item);
    table_->scrollToItem(item);
}
