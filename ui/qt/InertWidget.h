// Takes a widget and everything inside it out of the user's reach while another page covers it,
// without changing how it looks: it leaves the Tab order, gives up the focus, and keys and mouse
// events sent to it are dropped. Qt has no inert flag; disabling would grey the controls.
#pragma once

class QWidget;

void SetWidgetInert(QWidget* widget, bool inert);

[[nodiscard]] bool IsWidgetInert(const QWidget* widget);
