#include "ui/qt/QtLogTable.h"

#include "ui/form/pages/CellErrorLook.h"
#include "ui/qt/LogCellDelegate.h"
#include "ui/qt/QtKeys.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The message's width in the table's font: enough for a two-line German sentence.
constexpr int ErrorWidthInEms = 20;

} // namespace

QtLogTable::QtLogTable(QTreeWidget* table)
    : QtControl(table), table_(table), delegate_(new LogCellDelegate(table)),
      error_(new QLabel(table)) {
    // The columns are fitted to their texts by fitColumns; a stretched last section would keep
    // its widest size when the form shrinks.
    table_->header()->setSectionResizeMode(QHeaderView::Interactive);
    table_->header()->setStretchLastSection(false);
    table_->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The view connects its own handling of a closing editor first, so by the time this runs
    // the editor is gone and the rows may be replaced.
    table_->setItemDelegate(delegate_);
    delegate_->Committed = [this](int row, const QString& text) {
        committed_ = std::make_pair(row, text);
    };
    delegate_->EditorName = [this](int row) {
        const QTreeWidgetItem* item = table_->topLevelItem(row);
        return QStringLiteral("Eigene Geschwindigkeit in km/s, Position ") +
               (item != nullptr ? item->text(0) : QString());
    };
    QObject::connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!committed_)
            return;
        const auto [row, text] = *committed_;
        committed_.reset();
        if (CellEdited)
            CellEdited(row, text.toStdString());
    });
    QObject::connect(table_, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem* item, int /*column*/) { edit(item, std::nullopt); });
    QObject::connect(table_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!settingFromCode_ && RowSelected)
            RowSelected(SelectedRow());
    });
    table_->installEventFilter(this);

    error_->setObjectName(QStringLiteral("LogTableCellError"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setAutoFillBackground(true);
    error_->setStyleSheet(
        QStringLiteral("QLabel { %1 padding: 2px; }")
            .arg(QString::fromUtf8(look::CellErrorStyle.data(),
                                   static_cast<qsizetype>(look::CellErrorStyle.size()))));
    error_->hide();
}

QtLogTable::~QtLogTable() {
    delegate_->Committed = nullptr;
    delegate_->EditorName = nullptr;
    table_->removeEventFilter(this);
}

void QtLogTable::SetColumns(const std::vector<std::string>& titles, int editableColumn) {
    QStringList labels;
    for (const std::string& title : titles)
        labels << QString::fromStdString(title);
    QStringList shown;
    for (int c = 0; c < table_->columnCount(); ++c)
        shown << table_->headerItem()->text(c);
    // New titles reset the columns' widths; the same ones leave them.
    if (shown != labels) {
        table_->setColumnCount(static_cast<int>(labels.size()));
        table_->setHeaderLabels(labels);
    }
    editableColumn_ = editableColumn;
    delegate_->SetEditableColumn(editableColumn);
}

void QtLogTable::SetRows(const std::vector<std::vector<std::string>>& rows) {
    ShowCellError(-1, "");
    const QScopedValueRollback fromCode(settingFromCode_, true);
    table_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::vector<std::string>& row : rows) {
        QStringList texts;
        for (const std::string& text : row)
            texts << QString::fromStdString(text);
        auto* item = new QTreeWidgetItem(texts);
        // Qt's items are editable as a whole row; the delegate opens an editor only on the
        // editable column.
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        if (editableColumn_ >= 0)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        // Numbers line up on their last digit.
        for (int column = 0; column < texts.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    table_->addTopLevelItems(items);
    // Measuring every text is most of what filling the table costs; a table on a closed page
    // (a row recorded from the measurement view) is fitted when it is shown.
    if (table_->isVisible())
        fitColumns();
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
    const QScopedValueRollback fromCode(settingFromCode_, true);
    QTreeWidgetItem* item = table_->topLevelItem(row);
    if (item == nullptr) {
        table_->clearSelection();
        return;
    }
    // On the editable column, so F2 and a screen reader's current cell are that cell.
    table_->setCurrentItem(item, editableColumn_ >= 0 ? editableColumn_ : 0);
    table_->scrollToItem(item);
}

bool QtLogTable::edit(QTreeWidgetItem* item, const std::optional<QString>& typed) {
    if (item == nullptr || editableColumn_ < 0)
        return false;
    table_->setCurrentItem(item, editableColumn_);
    table_->editItem(item, editableColumn_);
    const QModelIndex index = table_->currentIndex();
    auto* editor = qobject_cast<QLineEdit*>(table_->indexWidget(index));
    if (editor == nullptr)
        return false;
    if (typed) {
        editor->setText(*typed);
    } else {
        editor->selectAll();
    }
    return true;
}

bool QtLogTable::eventFilter(QObject* watched, QEvent* event) {
    // Keys the open cell did not use come up to the table; they open nothing.
    const bool editing = table_->indexWidget(table_->currentIndex()) != nullptr;
    if (watched == table_ && event->type() == QEvent::KeyPress && !editing) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* item = table_->currentItem();
        if (item == nullptr || editableColumn_ < 0)
            return false;
        switch (input::CellEditKey(KeyName(*key), KeyModifiersOf(*key))) {
        case input::CellEditStart::KeepText:
            return edit(item, std::nullopt);
        case input::CellEditStart::TypedText:
            return edit(item, key->text());
        case input::CellEditStart::None:
            break;
        }
    }
    // A table on a closed page is fitted when it is shown, not at every restyle on the way.
    if (watched == table_ && table_->isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::FontChange)) {
        fitColumns();
        placeError();
    }
    return false;
}

void QtLogTable::fitColumns() {
    // Each column as wide as its widest text, the room left shared out; where the texts need
    // more room than the table has (the verdicts of "Prüfen"), the table scrolls sideways
    // rather than cutting a number short.
    QHeaderView* header = table_->header();
    const int count = header->count();
    if (count == 0)
        return;
    const QAbstractItemView& view = *table_;
    std::vector<int> widths(static_cast<std::size_t>(count));
    int total = 0;
    for (int c = 0; c < count; ++c) {
        const int width = std::max(view.sizeHintForColumn(c), header->sectionSizeHint(c));
        widths[static_cast<std::size_t>(c)] = width;
        total += width;
    }
    const int spare = std::max(0, table_->viewport()->width() - total);
    for (int c = 0; c < count; ++c)
        header->resizeSection(c, widths[static_cast<std::size_t>(c)] + spare / count +
                                     (c < spare % count ? 1 : 0));
}

void QtLogTable::ShowCellError(int row, const std::string& message) {
    if (message.empty() || table_->topLevelItem(row) == nullptr) {
        errorRow_ = -1;
        error_->hide();
        error_->setAccessibleName(QString());
        return;
    }
    errorRow_ = row;
    error_->setText(QString::fromStdString(message));
    error_->setAccessibleName(error_->text());
    placeError();
    error_->show();
    error_->raise();
    // Heard at once, without the focus leaving the table.
    QAccessibleEvent alert(error_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void QtLogTable::placeError() {
    QTreeWidgetItem* item = table_->topLevelItem(errorRow_);
    if (item == nullptr || editableColumn_ < 0)
        return;
    table_->scrollToItem(item);
    const QRect rowRect = table_->visualItemRect(item);
    const QPoint origin = table_->viewport()->pos();
    const int width = std::min(table_->width() - 4,
                               table_->fontMetrics().averageCharWidth() * 2 * ErrorWidthInEms);
    error_->setFixedWidth(width);
    error_->setFixedHeight(error_->heightForWidth(width));
    // Right-aligned under the cell, or above it when the row is at the bottom.
    const int cellRight = origin.x() + table_->header()->sectionViewportPosition(editableColumn_) +
                          table_->header()->sectionSize(editableColumn_);
    const int x = std::clamp(cellRight - width, 2, table_->width() - width - 2);
    int y = origin.y() + rowRect.bottom() + 1;
    if (y + error_->height() > table_->height())
        y = origin.y() + rowRect.top() - error_->height() - 1;
    error_->move(x, y);
}
