#include "ui/qt/LogCellDelegate.h"

#include <QLineEdit>
#include <QStyle>

QWidget* LogCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& index) const {
    if (index.column() != editableColumn_)
        return nullptr;
    // A plain line edit: Qt's default one sizes itself to its text, starting as a sliver at the
    // right edge of an empty right-aligned cell and growing over the next column while typing.
    auto* line = new QLineEdit(parent);
    line->setFrame(line->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, line));
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (EditorName)
        line->setAccessibleName(EditorName(index.row()));
    return line;
}

void LogCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& /*index*/) const {
    // The whole cell, as a spreadsheet's editor, not just the room its text takes.
    editor->setGeometry(option.rect);
}

void LogCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                   const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && Committed)
        Committed(index.row(), line->text());
}
