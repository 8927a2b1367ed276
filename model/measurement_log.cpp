/*
 * Keeps a galaxy's measured rows sorted by signed ring distance, beside a separate list of judged
 * student values sorted by position. The two lists are linked only by the position number, so
 * removing rows leaves their checks in place. Each row's Exported flag follows its content: a
 * changed student value or a newly judged one clears it, and MarkExported sets it for rows that
 * match what was written.
 */
#include "model/measurement_log.h"

#include <algorithm>
#include <utility>

namespace model {

// Exported is left out on purpose, so a row still equals its written copy whatever either flag
// says. Two missing student velocities count as equal.
bool LogRow::SameReadings(const LogRow& other) const {
    return Position == other.Position && Quantities.AngleArcmin == other.Quantities.AngleArcmin &&
           Quantities.VelocityKms == other.Quantities.VelocityKms &&
           Quantities.RingDistanceKpc == other.Quantities.RingDistanceKpc &&
           Quantities.LineFrequencyMHz == other.Quantities.LineFrequencyMHz &&
           StudentVelocityKms == other.StudentVelocityKms;
}

void MeasurementLog::Record(int position) {
    LogRow row{position, ComputeObservedQuantities(*galaxy_, position), false, std::nullopt};
    const auto same = std::find_if(rows_.begin(), rows_.end(),
                                   [position](const LogRow& r) { return r.Position == position; });
    if (same != rows_.end()) {
        // Measuring again keeps what the students computed for the position.
        row.StudentVelocityKms = same->StudentVelocityKms;
        // The fresh row carries Exported = false, so assigning it without this test would mark an
        // unchanged, exported row as unexported.
        if (!same->SameReadings(row))
            *same = row;
        return;
    }
    // Every position has its own distance, so the order is total.
    const auto place =
        std::upper_bound(rows_.begin(), rows_.end(), row, [](const LogRow& a, const LogRow& b) {
            return a.Quantities.RingDistanceKpc < b.Quantities.RingDistanceKpc;
        });
    rows_.insert(place, row);
}

void MeasurementLog::SetStudentVelocity(std::size_t index, std::optional<double> velocityKms) {
    // Setting the value the row already has must not clear Exported, hence the early return.
    if (index >= rows_.size() || rows_[index].StudentVelocityKms == velocityKms)
        return;
    rows_[index].StudentVelocityKms = velocityKms;
    rows_[index].Exported = false;
}

void MeasurementLog::Remove(std::size_t index) {
    if (index < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void MeasurementLog::Clear() {
    rows_.clear();
}

void MeasurementLog::Restore(const std::vector<LogRow>& rows) {
    rows_.clear();
    for (const LogRow& row : rows) {
        if (std::any_of(rows_.begin(), rows_.end(),
                        [&row](const LogRow& r) { return r.Position == row.Position; }))
            continue;
        LogRow kept = row;
        // Readings are computed anew from the position, and the sort uses these; only the student
        // velocity and the Exported flag are taken over from the given row.
        kept.Quantities = ComputeObservedQuantities(*galaxy_, row.Position);
        rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), kept,
                                      [](const LogRow& a, const LogRow& b) {
                                          return a.Quantities.RingDistanceKpc <
                                                 b.Quantities.RingDistanceKpc;
                                      }),
                     kept);
    }
}

const PositionChecks* MeasurementLog::ChecksOf(int position) const {
    const auto found = std::find_if(checks_.begin(), checks_.end(),
                                    [position](const auto& c) { return c.Position == position; });
    // Points into checks_, so a later Check or RestoreChecks may leave it dangling.
    return found == checks_.end() ? nullptr : &*found;
}

bool MeasurementLog::EveryRowChecked() const {
    // all_of is true for an empty range, so the empty log needs its own test.
    return !rows_.empty() && std::all_of(rows_.begin(), rows_.end(), [this](const LogRow& row) {
        return ChecksOf(row.Position) != nullptr;
    });
}

int MeasurementLog::Check(const std::string& time, bool massModelSeen) {
    int judged = 0;
    for (LogRow& row : rows_) {
        if (!row.StudentVelocityKms)
            continue;
        const CheckAttempt attempt{
            *row.StudentVelocityKms,
            CheckStudentVelocity(*row.StudentVelocityKms, row.Quantities.VelocityKms),
            massModelSeen};
        auto found = std::find_if(checks_.begin(), checks_.end(),
                                  [&row](const auto& c) { return c.Position == row.Position; });
        if (found == checks_.end()) {
            // Inserting before the first larger position keeps the order: with records for 3 and
            // 9, position 5 goes before 9.
            const auto place = std::find_if(checks_.begin(), checks_.end(), [&row](const auto& c) {
                return c.Position > row.Position;
            });
            checks_.insert(place, PositionChecks{row.Position, {attempt}, time});
        } else if (found->Attempts.back().ValueKms != attempt.ValueKms) {
            // Only the last attempt is compared: judging 100, 120 and 100 again gives three
            // attempts, while repeating the final 100 adds none. The record keeps the time of its
            // first check.
            found->Attempts.push_back(attempt);
        } else {
            continue;
        }
        // The file no longer holds the row's whole record.
        row.Exported = false;
        ++judged;
    }
    return judged;
}

void MeasurementLog::RestoreChecks(std::vector<PositionChecks> checks) {
    // Check finds its insertion place by assuming ascending positions, so the order is established
    // here.
    std::sort(checks.begin(), checks.end(),
              [](const auto& a, const auto& b) { return a.Position < b.Position; });
    checks_ = std::move(checks);
}

bool MeasurementLog::HasUnexportedRows() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const LogRow& r) { return !r.Exported; });
}

// Matches by content instead of index, since rows may have been added, removed or edited after
// `written` was copied; an edited row finds no match and keeps its flag.
void MeasurementLog::MarkExported(const std::vector<LogRow>& written) {
    for (LogRow& row : rows_)
        if (std::any_of(written.begin(), written.end(),
                        [&row](const LogRow& w) { return w.SameReadings(row); }))
            row.Exported = true;
}

} // namespace model
