/*
 * Turns a document of blocks and runs into HTML and shows it in a QTextBrowser. SetDocument goes
 * through Html, which joins the blocks' markup in order, and each block joins that of its runs.
 * The constructor prepares the browser once; the names it gives the scroll parts are built from
 * the browser's own accessible name, so that name has to be set before.
 */
#include "ui/qt/QtRichText.h"

#include <QScrollBar>
#include <QTextBrowser>

#include <utility>

namespace {

// The look of the info page: dark blue headings and formulas on a pale lilac band.
constexpr const char* HeadingColour = "#140ac8";
constexpr const char* FormulaBackground = "#f4f0ff";
constexpr int DocumentMargin = 14;

// Escapes the text before adding the tags: the other way round, the tags themselves would show up
// as text.
QString runHtml(const rich::Run& run) {
    QString text = QString::fromStdString(run.text).toHtmlEscaped();
    switch (run.style) {
    case rich::RunStyle::Variable:
        return QStringLiteral("<i>") + text + QStringLiteral("</i>");
    case rich::RunStyle::Subscript:
        return QStringLiteral("<sub>") + text + QStringLiteral("</sub>");
    case rich::RunStyle::Superscript:
        return QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
    case rich::RunStyle::Text:
        break;
    }
    return text;
}

QString blockHtml(const rich::Block& block) {
    QString runs;
    for (const rich::Run& run : block.runs)
        runs += runHtml(run);
    switch (block.kind) {
    case rich::BlockKind::Title:
        // Both values go into one arg call, which fills the markers in a single pass, so a run
        // that itself contains "%1" keeps it. Two chained calls would replace it.
        return QStringLiteral("<p align=\"center\" style=\"font-size: 21px; font-weight: bold; "
                              "color: %1; margin-top: 2px; margin-bottom: 4px;\">%2</p>")
            .arg(QLatin1String(HeadingColour), runs);
    case rich::BlockKind::Section:
        return QStringLiteral("<p style=\"font-size: 17px; font-weight: bold; color: %1; "
                              "margin-top: 8px; margin-bottom: 2px;\">%2</p>")
            .arg(QLatin1String(HeadingColour), runs);
    case rich::BlockKind::Formula:
        return QStringLiteral("<p align=\"center\" style=\"font-size: 17px; background-color: %1; "
                              "margin-top: 4px; margin-bottom: 4px;\">%2</p>")
            .arg(QLatin1String(FormulaBackground), runs);
    case rich::BlockKind::Paragraph:
        break;
    }
    return QStringLiteral("<p style=\"margin-top: 0px; margin-bottom: 4px;\">") + runs +
           QStringLiteral("</p>");
}

} // namespace

QtRichText::QtRichText(QTextBrowser* browser) : QtControl(browser), browser_(browser) {
    // Clicking a link must not load its target in place of the document.
    browser_->setOpenLinks(false);
    browser_->setUndoRedoEnabled(false);
    browser_->document()->setDocumentMargin(DocumentMargin);
    // Screen readers list the scroll area's parts as children of their own; unnamed they are
    // noise, and named after their text so that each page's are told apart. The text wraps, so
    // only the vertical bar can ever show.
    browser_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString of = browser_->accessibleName();
    browser_->viewport()->setAccessibleName(QStringLiteral("Text: %1").arg(of));
    for (auto [bar, name] : {std::pair{browser_->verticalScrollBar(), "senkrecht"},
                             std::pair{browser_->horizontalScrollBar(), "waagerecht"}}) {
        // For a browser named "Info" the vertical bar becomes "Bildlauf senkrecht: Info".
        bar->setAccessibleName(QStringLiteral("Bildlauf %1: %2").arg(QLatin1String(name), of));
        // The bar sits in a container widget of the scroll area, which needs a name of its own.
        bar->parentWidget()->setAccessibleName(
            QStringLiteral("Bildlaufleiste %1: %2").arg(QLatin1String(name), of));
    }
}

QString QtRichText::Html(const rich::Document& document) {
    // A document without blocks gives an empty string, which empties the browser.
    QString html;
    for (const rich::Block& block : document)
        html += blockHtml(block);
    return html;
}

void QtRichText::SetDocument(const rich::Document& document) {
    browser_->setHtml(Html(document));
}
