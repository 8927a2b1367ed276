// The program's own rich text in a read-only QTextBrowser: set as Qt's rich-text subset, read by
// screen readers through the browser's text interface, scrolled by keyboard when it is longer
// than the box.
#pragma once

#include "ui/form/Controls.h"
#include "ui/qt/QtControl.h"

#include <QString>

class QTextBrowser;

class QtRichText : public QtControl<vcl::TRichText> {
public:
    explicit QtRichText(QTextBrowser* browser);

    void SetDocument(const rich::Document& document) override;

    // The markup a document becomes; every run's text is escaped, so none of it is markup.
    [[nodiscard]] static QString Html(const rich::Document& document);

private:
    QTextBrowser* browser_;
};
