// "Öffnen…": lets the user choose a CSV file that the program wrote and reads it with every
// check; a file from elsewhere or a damaged one is told, naming its line, and changes nothing.
#pragma once

#include "model/measurement_log.h"
#include "ui/form/ExportServices.h"

#include <functional>
#include <vector>

// Calls `opened` with the file's rows once it has been read whole, perhaps after returning.
void OpenLogFile(vcl::TDialogs& dialogs,
                 std::function<void(const std::vector<model::LogRow>&)> opened);
