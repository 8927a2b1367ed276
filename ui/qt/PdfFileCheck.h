// Whether a PDF that Qt's printing wrote into a file is whole. Qt reports a PDF cut short at a
// full disk's end as printed; a reader then finds no trailer. So the file's start and its end
// are read back, as a save reads back what it wrote.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <string>

// Nothing wrong, or the problem as a save would report it: DiskFull where the file's folder has
// no room left, WrittenWrong for another file that is not whole, NotWritable where there is none.
[[nodiscard]] vcl::TWriteResult CheckWrittenPdf(const std::string& path);
