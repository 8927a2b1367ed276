// Prints worksheets through Qt Print Support: the print dialog, at the form's scale, chooses a
// printer or a PDF file; the document is laid out on A4 portrait at the printer's resolution.
#pragma once

#include "ui/form/exports/ExportServices.h"

class QPrinter;
class QTextDocument;
class QtDialogs;

class QtPrinter : public vcl::TPrinter {
public:
    explicit QtPrinter(QtDialogs& dialogs) : dialogs_(dialogs) {}

    vcl::TPrintResult Print(const Worksheet& sheet) override;

    // A4 portrait with margins of 15 mm, as the browser's print stylesheet has it; the print
    // dialog starts from this.
    static void SetUpPage(QPrinter& printer);
    // Prints on a printer that is set up already, without asking.
    static vcl::TPrintResult PrintOn(QPrinter& printer, const Worksheet& sheet);

private:
    // Paints the document's pages that the printer's range asks for.
    static vcl::TPrintResult PaintPages(QPrinter& printer, QTextDocument& document);

    QtDialogs& dialogs_;
};
