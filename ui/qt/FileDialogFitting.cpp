#include "ui/qt/FileDialogFitting.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {

// The dialog fixes its tool buttons' size from its file name field's height at the font it was
// made with, too small for its icons once they are drawn larger.
void fitToolButtons(const QFileDialog& dialog) {
    for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
        if (button->minimumSize() != button->maximumSize())
            continue;
        const QSize hint = button->sizeHint();
        const int side = std::max({hint.width(), hint.height(), button->minimumWidth()});
        button->setFixedSize(side, side);
    }
}

// Every column at least as wide as its title and its widest text. Where they need more room than
// the list has, the dialog grows as far as the screen allows; beyond that the list scrolls
// sideways.
void fitColumns(QTreeView& view) {
    QHeaderView& header = *view.header();
    // Public in the base class, protected in the tree view.
    const QAbstractItemView& items = view;
    int total = 0;
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        const int wanted =
            std::max(header.sectionSizeHint(column), items.sizeHintForColumn(column));
        if (header.sectionSize(column) < wanted)
            header.resizeSection(column, wanted);
        total += header.sectionSize(column);
    }
    QWidget& dialog = *view.window();
    const int missing = total - view.viewport()->width();
    if (missing <= 0 || dialog.screen() == nullptr)
        return;
    const QRect room = dialog.screen()->availableGeometry();
    const int width = std::min(dialog.width() + missing, room.width());
    if (width <= dialog.width())
        return;
    dialog.resize(width, dialog.height());
    // Still wholly on the screen.
    if (dialog.geometry().right() > room.right())
        dialog.move(std::max(room.left(), room.right() + 1 - width), dialog.y());
}

// The side bar as wide as its widest place's name, taken from the list beside it.
void fitSideBar(const QFileDialog& dialog) {
    auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sideBar == nullptr || splitter == nullptr || splitter->count() != 2)
        return;
    const int index = splitter->indexOf(sideBar);
    if (index < 0)
        return;
    const int scrollBar =
        sideBar->verticalScrollBar()->isVisible() ? sideBar->verticalScrollBar()->width() : 0;
    const int needed = sideBar->sizeHintForColumn(0) + 2 * sideBar->frameWidth() + scrollBar;
    QList<int> sizes = splitter->sizes();
    const int missing = needed - sizes[index];
    if (missing <= 0)
        return;
    sizes[index] += missing;
    sizes[1 - index] = std::max(0, sizes[1 - index] - missing);
    splitter->setSizes(sizes);
}

} // namespace

void FitFileDialogToTexts(QFileDialog& dialog) {
    fitToolButtons(dialog);
    fitSideBar(dialog);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr || details->model() == nullptr)
        return;
    fitColumns(*details);
    // The folder's entries arrive from a thread after the dialog has opened, and again for each
    // folder the user goes to.
    const auto refit = [details] { fitColumns(*details); };
    QAbstractItemModel* entries = details->model();
    QObject::connect(entries, &QAbstractItemModel::rowsInserted, details, refit);
    QObject::connect(entries, &QAbstractItemModel::modelReset, details, refit);
    QObject::connect(entries, &QAbstractItemModel::layoutChanged, details, refit);
    if (auto* files = dialog.findChild<QFileSystemModel*>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, details, refit);
}
