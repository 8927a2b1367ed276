// "Öffnen…": lets the user choose a CSV file that the program wrote and reads it with every
// check; a file from elsewhere or a damaged one is told, naming its line, and changes nothing.
#pragma once

#include "model/log_import.h"
#include "ui/form/exports/ExportServices.h"

#include <functional>
#include <vector>

// Calls `opened` with what the file holds once it has been read whole, perhaps after returning.
void OpenLogFile(vcl::TDialogs& dialogs, std::function<void(const model::LogImport&)> opened);
