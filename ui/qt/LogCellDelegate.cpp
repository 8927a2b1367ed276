#include "ui/qt/LogCellDelegate.h"

#include <QLineEdit>

QWidget* LogCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (index.column() != editableColumn_)
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (EditorName)
            line->setAccessibleName(EditorName(index.row()));
    }
    return editor;
}

void LogCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                   const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && Committed)
        Committed(index.row(), line->text());
}
