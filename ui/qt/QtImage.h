#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture drawn 1:1 at the control's top-left corner, with no transparency. The form names
// the picture by its resource path; it is decoded the first time it is needed, so a picture
// that starts hidden costs nothing at start-up.
class QtImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)

public:
    explicit QtImage(QWidget* parent = nullptr);

    [[nodiscard]] QString Picture() const { return source_; }
    void setPicture(const QString& resource);

    // The decoded picture.
    [[nodiscard]] const QPixmap& Pixmap();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    QPixmap pixmap_;
    bool loaded_ = false;
};
