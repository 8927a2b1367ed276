// Return and Enter press a focused push button, as Space does. Qt buttons outside dialogs take
// only Space, unless they are made default buttons, which would change their look.
#pragma once

#include <QObject>

class QPushButton;

class ReturnPressesButton : public QObject {
public:
    explicit ReturnPressesButton(QObject* parent) : QObject(parent) {}

    void Watch(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
