// The record of "Prüfen": every value the students had judged at a position, first attempt first.
// It belongs to the position, not to the row, so deleting a row, taking the deletion back or
// measuring the position again never gives a fresh first try.
#pragma once

#include "model/student_velocity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct CheckAttempt {
    double ValueKms = 0;
    VelocityVerdict Verdict = VelocityVerdict::Within;
    // The mass-model page, whose published curve is close to the answers, had been opened before.
    bool MassModelSeen = false;

    bool operator==(const CheckAttempt& other) const {
        return ValueKms == other.ValueKms && Verdict == other.Verdict &&
               MassModelSeen == other.MassModelSeen;
    }
};

struct PositionChecks {
    int Position = 0;
    // Never empty; the first is the one that counts.
    std::vector<CheckAttempt> Attempts;
    // When the first attempt was judged, as CheckTimeText writes it; empty where a file of an
    // earlier version did not record it.
    std::string FirstTime;

    bool operator==(const PositionChecks& other) const {
        return Position == other.Position && Attempts == other.Attempts &&
               FirstTime == other.FirstTime;
    }
};

// A moment as "2026-12-18 12:51 UTC": the same on every machine, and plain to a teacher.
std::string CheckTimeText(std::int64_t unixSeconds);
[[nodiscard]] bool IsCheckTimeText(std::string_view text);

// The score counts first attempts only: "7 von 10 richtig".
struct FirstAttemptScore {
    int Right = 0;
    int Checked = 0;
};
FirstAttemptScore ScoreOf(const std::vector<PositionChecks>& checks);

// What the table's "Prüfung" cell says of the value standing now, short enough for the column:
// its verdict ("richtig", "zu groß (2. Versuch)"), or "ungeprüft (3. Versuch)" for a value typed
// since the last check. The first attempts are in the score and the files.
std::string CheckSummaryText(const PositionChecks& checks, std::optional<double> currentKms);

// The attempts after the first, in one field of a file: "2. Versuch: 150 zu klein; 3. Versuch:
// 157 richtig, Massenmodell offen". Values use the given decimal separator.
std::string FurtherAttemptsText(const PositionChecks& checks, std::string_view decimalSeparator);

// Reads that field back and judges each value again against `programKms`. Empty on success,
// else what is wrong, in German.
std::string ReadFurtherAttempts(std::string_view text, double programKms,
                                std::vector<CheckAttempt>& attempts);

// Reads a verdict word back; "daneben", which earlier versions wrote for "zu groß" and "zu
// klein" alike, is accepted where it matches.
[[nodiscard]] bool VerdictWordMatches(std::string_view word, VelocityVerdict verdict);

} // namespace model
