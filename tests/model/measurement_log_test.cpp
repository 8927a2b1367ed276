// The log keeps one row per position in the order of the signed distance, and knows which rows
// a file does not hold yet.
#include "model/measurement_log.h"
#include "model/rotation_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class MeasurementLogTest : public testing::Test {
protected:
    // In the order of the rows, so the expected lists below also state the sorting.
    [[nodiscard]] std::vector<int> positions() const {
        std::vector<int> result;
        for (const model::LogRow& row : log.Rows())
            result.push_back(row.Position);
        return result;
    }

    // Each test gets a fixture of its own and so starts with an empty log.
    model::MeasurementLog log;
};

TEST_F(MeasurementLogTest, KeepsOneRowPerPositionSortedByDistance) {
    // Position 18 comes twice, so six recordings have to leave five rows.
    for (const int position : {18, 1, 57, 29, 30, 18})
        log.Record(position);
    // Right of the centre the distances are negative: position 57 is at -29.44 kpc.
    EXPECT_EQ(positions(), (std::vector<int>{57, 30, 29, 18, 1}));
    for (std::size_t i = 1; i < log.Size(); ++i)
        EXPECT_LT(log.Rows()[i - 1].Quantities.RingDistanceKpc,
                  log.Rows()[i].Quantities.RingDistanceKpc);
    // Index 3 is position 18 in the sorted order above.
    EXPECT_EQ(log.Rows()[3].Quantities.VelocityKms, 155);
    EXPECT_DOUBLE_EQ(log.Rows()[3].Quantities.AngleArcmin, 2.75);
}

TEST_F(MeasurementLogTest, RemovesOneRowOrAll) {
    for (const int position : {10, 20, 40})
        log.Record(position);
    log.Remove(1); // position 20, the middle of the sorted rows
    EXPECT_EQ(positions(), (std::vector<int>{40, 10}));
    log.Remove(5); // past the end: nothing
    EXPECT_EQ(log.Size(), 2U);
    log.Clear();
    EXPECT_TRUE(log.Empty());
}

TEST_F(MeasurementLogTest, KnowsWhichRowsNoFileHolds) {
    EXPECT_FALSE(log.HasUnexportedRows()) << "an empty log loses nothing";
    log.Record(18);
    log.Record(40);
    EXPECT_TRUE(log.HasUnexportedRows());

    log.MarkExported(log.Rows());
    EXPECT_FALSE(log.HasUnexportedRows());
    // Recording a position that is already there must not reset its exported flag.
    log.Record(18);
    EXPECT_FALSE(log.HasUnexportedRows()) << "measured again, the same readings are in the file";

    log.Record(5);
    EXPECT_TRUE(log.HasUnexportedRows());
    // The rows are now 40, 18, 5. The answer follows from the rows still present, so removing the
    // one unexported row is enough to clear it.
    log.Remove(2); // position 5, the largest distance
    EXPECT_FALSE(log.HasUnexportedRows()) << "the new row is gone again; the rest is saved";
}

TEST_F(MeasurementLogTest, RowsRecordedAfterTheFileWasMadeStayUnexported) {
    log.Record(18);
    // A copy, as the save dialog would hold it: recording 19 afterwards cannot change it.
    // MarkExported has to go by these rows and not mark whatever the log holds by then.
    const std::vector<model::LogRow> written = log.Rows();
    log.Record(19); // while the save dialog was open
    log.MarkExported(written);
    EXPECT_TRUE(log.HasUnexportedRows());
    EXPECT_TRUE(log.Rows()[1].Exported) << "position 18, which is in the file";
    EXPECT_FALSE(log.Rows()[0].Exported) << "position 19";
}

TEST_F(MeasurementLogTest, TheStudentsVelocityIsKeptAndOnlyAChangeNeedsSavingAgain) {
    log.Record(18);
    log.Record(40);
    log.MarkExported(log.Rows());

    // The rows are sorted 40, 18, so index 1 is position 18. Setting a value clears the exported
    // flag of that row and leaves the other alone.
    log.SetStudentVelocity(1, 150.5); // position 18
    EXPECT_EQ(log.Rows()[1].StudentVelocityKms, 150.5);
    EXPECT_FALSE(log.Rows()[1].Exported) << "the file holds the row without the value";
    EXPECT_TRUE(log.Rows()[0].Exported);

    log.MarkExported(log.Rows());
    // The new value is compared with the one held, and the flag falls only if they differ.
    log.SetStudentVelocity(1, 150.5);
    EXPECT_FALSE(log.HasUnexportedRows()) << "the same value again changes nothing";
    log.Record(18);
    EXPECT_EQ(log.Rows()[1].StudentVelocityKms, 150.5) << "measuring again keeps the value";
    EXPECT_FALSE(log.HasUnexportedRows());

    // An empty value counts as different from 150.5, so clearing it makes the row unexported
    // again.
    log.SetStudentVelocity(1, std::nullopt);
    EXPECT_FALSE(log.Rows()[1].StudentVelocityKms.has_value());
    EXPECT_TRUE(log.HasUnexportedRows()) << "a cleared value is a change too";
    // An index past the end has to be ignored and must not add a row.
    log.SetStudentVelocity(7, 1.0); // past the end: nothing
    EXPECT_EQ(log.Size(), 2U);
}

} // namespace
