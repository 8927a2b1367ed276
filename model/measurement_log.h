// The students' record of their measurements: one row per measuring position, kept in the order
// of the signed distance from the centre, so the table runs across the galaxy from its right end
// (negative distances) to its left end.
#pragma once

#include "model/observed_quantities.h"
#include "model/velocity_checks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {

struct LogRow {
    int Position = 0;
    ObservedQuantities Quantities{};
    // Whether the row as it stands is in an exported file.
    bool Exported = false;
    // The velocity the students computed themselves (km/s, signed as the program signs v), if
    // they entered one.
    std::optional<double> StudentVelocityKms;

    [[nodiscard]] bool SameReadings(const LogRow& other) const;
};

// A log holds the readings of one galaxy.
class MeasurementLog {
public:
    // An empty log of the galaxy at every start.
    MeasurementLog() : galaxy_(&StartGalaxy()) {}
    explicit MeasurementLog(const Galaxy& galaxy) : galaxy_(&galaxy) {}

    [[nodiscard]] const Galaxy& Measured() const { return *galaxy_; }
    // Records the readings of a position; measuring a position again replaces its row. The
    // readings of a position never change, so a row measured again that was exported stays
    // exported.
    void Record(int position);

    [[nodiscard]] const std::vector<LogRow>& Rows() const { return rows_; }
    [[nodiscard]] bool Empty() const { return rows_.empty(); }
    [[nodiscard]] std::size_t Size() const { return rows_.size(); }

    // Sets or clears the students' own velocity of the row at `index`; a change makes the row
    // unexported. An index past the end changes nothing.
    void SetStudentVelocity(std::size_t index, std::optional<double> velocityKms);

    // Removes the row at `index` in the sorted order; an index past the end removes nothing.
    void Remove(std::size_t index);
    // Removes every row; the name and the record of checks stay, as the log is still the same
    // student's.
    void Clear();
    // Whose log it is, as model::StudentNameFromTyped keeps it; empty without a name.
    [[nodiscard]] const std::string& StudentName() const { return studentName_; }
    void SetStudentName(std::string name) { studentName_ = std::move(name); }
    // Replaces every row with rows read back from a file or the store, as they were; sorted as
    // recording sorts them. A position given twice keeps its first row.
    void Restore(const std::vector<LogRow>& rows);

    // "Prüfen": judges every row's own value that is not the last one judged at its position, as
    // a further attempt there. `time` is the moment as CheckTimeText writes it; `massModelSeen`
    // whether the mass-model page had been opened. Returns how many values were judged.
    int Check(const std::string& time, bool massModelSeen);
    // The record of every position checked, rows deleted since included, ordered by position.
    [[nodiscard]] const std::vector<PositionChecks>& Checks() const { return checks_; }
    // The record of a position; null where it was never checked.
    [[nodiscard]] const PositionChecks* ChecksOf(int position) const;
    // Whether every row has had its own value judged at least once (false for an empty log).
    [[nodiscard]] bool EveryRowChecked() const;
    // Replaces the record with one read back from a file or the store.
    void RestoreChecks(std::vector<PositionChecks> checks);

    // Whether a row was recorded, or measured again, after the last export: closing the program
    // now would lose it. Removing rows loses nothing the user wants, so it does not count.
    [[nodiscard]] bool HasUnexportedRows() const;
    // The rows that were written to a file and are still in the log unchanged are safe now.
    // Rows recorded while the file was being chosen are not in it and stay unexported.
    void MarkExported(const std::vector<LogRow>& written);

private:
    const Galaxy* galaxy_;
    std::vector<LogRow> rows_;
    std::string studentName_;
    std::vector<PositionChecks> checks_;
};

} // namespace model
