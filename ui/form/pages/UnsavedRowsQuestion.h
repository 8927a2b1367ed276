// The one question about measurements that no file holds yet, asked before anything that would
// drop them: ending the program, opening another log.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <string_view>

enum UnsavedRowsAnswer { SaveFirst, Discard, KeepOpen };

// `before` completes "Sollen sie vor ... gespeichert werden?", e.g. "dem Beenden".
vcl::TQuestion UnsavedRowsQuestion(std::string_view before);
