// Edits one column of the log's table in a line edit and hands the typed text on instead of
// writing it into the table: the form decides what the cell shows.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class LogCellDelegate : public QStyledItemDelegate {
public:
    explicit LogCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // -1: no cell is editable.
    void SetEditableColumn(int column) { editableColumn_ = column; }
    // The accessible name of the editor for a row.
    std::function<QString(int row)> EditorName;
    // The user confirmed the text (Return, Tab or leaving the cell); not on Escape.
    std::function<void(int row, const QString& text)> Committed;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int editableColumn_ = -1;
};
