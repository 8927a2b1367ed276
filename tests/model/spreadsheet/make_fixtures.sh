#!/bin/sh
# Made the files in this folder, once, by hand; build.sh never runs it. LibreOffice Calc
# (7.4, Debian's libreoffice-calc, installed for this alone) opened the program's own CSV files
# headless and saved them again as CSV, as a teacher's spreadsheet does:
#
#   program_semicolon_decimal_comma.csv  the program's German file (";" and decimal comma): own
#                                        values beside the program's velocity, mass from that
#   program_comma_decimal_point.csv      the program's English file ("," and decimal point): the
#                                        task's log, mass from the own values
#   calc_*.csv                           the same files after Calc: trailing zeros dropped
#                                        ("-11" for "-11,00"), no byte order mark, "\n" line ends
#
# Run from the source tree after `cmake --build --preset default --target model`:
#   sh tests/model/spreadsheet/make_fixtures.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/export.cpp" <<'CPP'
// Writes a log with the program's own CSV writer.
#include "model/log_export.h"
#include "model/measurement_log.h"
#include <iostream>
#include <string>
int main(int, char** argv) {
    model::MeasurementLog log;
    for (const int p : {1, 2, 7, 18, 25, 29, 33, 40, 42, 50, 57})
        log.Record(p);
    log.SetStudentVelocity(0, -148.5);
    log.SetStudentVelocity(3, 0);
    log.SetStudentVelocity(5, 150);
    log.SetStudentVelocity(7, 157.25);
    const model::ExportOptions options = std::string(argv[1]) == "de"
                                             ? model::ExportOptions{",", true, true, false}
                                             : model::ExportOptions{".", false, true, true};
    std::cout << model::CsvText(log, options);
}
CPP
g++ -std=c++20 -I"$root" "$work/export.cpp" "$root/build/default/model/libmodel.a" -o "$work/export"
"$work/export" de > "$here/program_semicolon_decimal_comma.csv"
"$work/export" en > "$here/program_comma_decimal_point.csv"

# Import and export filter options: field separator (59 ";", 44 ","), text delimiter 34 ("),
# character set 76 (UTF-8), first line 1, no column formats, language (1031 German, 1033 US
# English), so the numbers are read and written in that locale.
calc() { # language locale separator language-id input output
    mkdir -p "$work/$1"
    LANG=$2 soffice -env:UserInstallation="file://$work/profile" --headless \
        --infilter="CSV:$3,34,76,1,,$4" \
        --convert-to "csv:Text - txt - csv (StarCalc):$3,34,76,1,,$4" \
        --outdir "$work/$1" "$here/$5"
    mv "$work/$1/$5" "$here/$6"
}
calc de de_DE.UTF-8 59 1031 program_semicolon_decimal_comma.csv calc_semicolon_decimal_comma.csv
calc en en_US.UTF-8 44 1033 program_comma_decimal_point.csv calc_comma_decimal_point.csv
