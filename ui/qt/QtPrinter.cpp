#include "ui/qt/QtPrinter.h"

#include "ui/qt/PdfFileCheck.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/QtFileWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The document's lengths are CSS pixels, as in the browser: 96 of them to the inch.
constexpr int CssPixelsPerInch = 96;
constexpr double MarginMm = 15;

QString qString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

void QtPrinter::SetUpPage(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                      QPageLayout::Millimeter));
}

vcl::TPrintResult QtPrinter::PrintOn(QPrinter& printer, const Worksheet& sheet) {
    printer.setDocName(qString(sheet.Title));
    // At 96 dots per inch the document's pixel lengths are the browser's; text and lines stay
    // vectors, and the chart keeps all its pixels. Set here, after the dialog, which may have
    // chosen another printer.
    printer.setResolution(CssPixelsPerInch);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans")));
    // The page's margins are the printer's; the document fills what lies inside them.
    document.setDocumentMargin(0);
    document.documentLayout()->setPaintDevice(&printer);
    for (const WorksheetPicture& picture : sheet.Pictures) {
        const vcl::PixelImage& image = picture.Image;
        const QImage pixels(image.Bytes(), image.Width(), image.Height(),
                            static_cast<qsizetype>(image.Width()) * 4,
                            QImage::Format_RGBA8888_Premultiplied);
        document.addResource(QTextDocument::ImageResource, QUrl(qString(picture.Source)),
                             pixels.copy());
    }
    document.setHtml(qString(sheet.Html));
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // With the page's size set the document breaks its pages itself: a table's rows move onto
    // the next page whole, under their header again.
    document.setPageSize(page.size());

    // Printed into a file, failures are told as a failed save is. The file is printed beside
    // its place and put there only when whole, as a save is: a full disk keeps the old one.
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return PaintPages(printer, document);
    vcl::TPrintResult painted;
    QtFileWriter writer;
    const vcl::TWriteResult written = writer.WriteThrough(
        QFile::encodeName(file).toStdString(), "%PDF-", [&](const std::string& temporary) {
            printer.setOutputFileName(QFile::decodeName(temporary.c_str()));
            painted = PaintPages(printer, document);
            if (painted.Outcome != vcl::TPrintOutcome::Printed)
                return vcl::TWriteResult{vcl::TWriteProblem::Other, {}};
            return CheckWrittenPdf(temporary);
        });
    printer.setOutputFileName(file);
    if (painted.Outcome == vcl::TPrintOutcome::Failed && painted.Written.Ok())
        return painted.Detail.empty() ? vcl::TPrintResult{vcl::TPrintOutcome::Failed,
                                                          {},
                                                          QFileInfo(file).fileName().toStdString(),
                                                          {vcl::TWriteProblem::NotWritable, {}}}
                                      : painted;
    if (!written.Ok())
        return {vcl::TPrintOutcome::Failed, {}, QFileInfo(file).fileName().toStdString(), written};
    return {};
}

vcl::TPrintResult QtPrinter::PaintPages(QPrinter& printer, QTextDocument& document) {
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFileName().isEmpty())
            return {vcl::TPrintOutcome::Failed, "der Drucker ist nicht bereit"};
        return {vcl::TPrintOutcome::Failed, {}};
    }
    const int pages = document.pageCount();
    // The dialog's page range counts from 1; 0 means every page.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int number = first; number <= last; ++number) {
        if (number > first && !printer.newPage())
            return {vcl::TPrintOutcome::Failed, "eine neue Seite ließ sich nicht beginnen"};
        const QRectF shown(0, (number - 1) * page.height(), page.width(), page.height());
        painter.save();
        // The layout draws a block that reaches into the page whole: a picture moved onto the
        // next page would show its top strip below this page's text too. Nothing past the
        // page's own part of the document is drawn on it.
        painter.setClipRect(QRectF(0, 0, page.width(), page.height()));
        painter.translate(0, -shown.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // A printer's own report stands; a file is read back by the caller.
    if (!painter.end())
        return {vcl::TPrintOutcome::Failed, "der Druck ließ sich nicht abschließen"};
    return {};
}

vcl::TPrintResult QtPrinter::Print(const Worksheet& sheet) {
    QPrinter printer;
    SetUpPage(printer);
    // The job's name, and the file name the dialog suggests for a PDF.
    printer.setDocName(qString(sheet.Title));
    dialogs_.UseGermanQtTexts();
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Messprotokoll drucken"));
    if (dialogs_.ExecAtFormScale(dialog) != QDialog::Accepted)
        return {vcl::TPrintOutcome::Cancelled, {}};
    return PrintOn(printer, sheet);
}
