#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives, to show that a measured region really painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject& watched) : watched_(watched) {
        watched_.installEventFilter(this);
    }
    ~PaintCounter() override { watched_.removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    [[nodiscard]] long Count() const { return count_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &watched_ && event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    QObject& watched_;
    long count_ = 0;
};
