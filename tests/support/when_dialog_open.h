// Dialogs run their own event loop; a test reaches into one from there.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs `inside` once the next modal dialog is open, from within its event loop.
inline void WhenADialogIsOpen(std::function<void(QWidget*)> inside) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inside = std::move(inside)] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            inside(dialog);
        }
    });
    poll->start();
}
