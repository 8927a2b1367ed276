#pragma once

#include "ui/form/Controls.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture that fills its control, with no transparency. At 100 % and one device pixel per
// pixel it is drawn 1:1, exactly as stored; otherwise it is drawn at the screen's resolution,
// smoothly scaled. From half again its size, or on a finer screen, the twice-as-fine version
// where the program has one (":/sky.bmp" has ":/sky@2x.png", say) replaces the scaled stored
// picture right after the first frame at that size: decoding it takes longer than a frame
// should. The form names the
// picture by its resource path; it is decoded the first time it is needed, so a picture that
// starts hidden costs nothing at start-up.
class QtImage : public QWidget, public vcl::TImage {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)

public:
    explicit QtImage(QWidget* parent = nullptr);

    [[nodiscard]] QString Picture() const { return source_; }
    void setPicture(const QString& resource);

    // The picture at its own size, as stored.
    [[nodiscard]] const QPixmap& Pixmap();
    // The picture as it is drawn: the control's size in device pixels.
    [[nodiscard]] const QPixmap& ShownPixmap();
    // Whether what is drawn comes from the finer version.
    [[nodiscard]] bool ShowsFinePicture() const { return fineShown_; }
    // The resource of the finer version, or an empty string when there is none.
    [[nodiscard]] QString FinePicture() const;
    // Below half again the stored size, the stored picture smoothly scaled up looks as good as
    // the finer one scaled down (compared side by side at 125 % and 140 %), and decoding the
    // finer sky would cost more than all the rest of the start-up.
    [[nodiscard]] static bool NeedsFinePicture(int deviceWidth, int storedWidth) {
        return 2 * deviceWidth >= 3 * storedWidth;
    }

    void SetVisible(bool visible) override { setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !isHidden(); }
    void SetFocus() override {}
    void SetInert(bool inert) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleText(const std::string& text) override;
    // The text the picture shows, for screen readers; empty for a picture without text.
    [[nodiscard]] QString AccessibleText() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QSize deviceSize() const;
    // Whether the picture drawn fits the control's size and the screen's pixel ratio.
    [[nodiscard]] bool isCurrent() const;
    void showFine();

    QString source_;
    QPixmap pixmap_;
    bool loaded_ = false;
    QPixmap shown_;
    bool fineShown_ = false;
    bool fineScheduled_ = false;
    QString text_;
};
