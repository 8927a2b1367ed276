// With a screen reader's interface active (Qt's AT-SPI bridge on a session bus, as
// accessible_under_xvfb.sh starts it), the log's table tells it only of rows that exist:
// recording a full log and deleting it row by row, twice, makes Qt complain of no invalid index.
#include "window_fixture.h"

#include "model/rotation_table.h"
#include "ui/qt/QtUpDown.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* Complaints = nullptr;
QtMessageHandler PreviousHandler = nullptr;

void KeepAccessibilityComplaints(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (Complaints != nullptr && message.contains(QStringLiteral("Invalid index")))
        Complaints->push_back(message.toStdString());
    if (PreviousHandler != nullptr)
        PreviousHandler(type, context, message);
}

class LogTableAccessibility : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Complaints = &complaints;
        PreviousHandler = qInstallMessageHandler(KeepAccessibilityComplaints);
    }
    void TearDown() override {
        qInstallMessageHandler(PreviousHandler);
        Complaints = nullptr;
        WindowTest::TearDown();
    }

    std::vector<std::string> complaints;
};

TEST_F(LogTableAccessibility, RecordingAndDeletingAFullLogNamesOnlyRowsThatExist) {
    start();
    // Only a real bridge makes Qt send the table's events at all; it connects to the
    // accessibility bus a moment after start-up.
    for (int waited = 0; waited < 100 && !QAccessible::isActive(); ++waited)
        QTest::qWait(100);

    ASSERT_TRUE(QAccessible::isActive()) << "run through accessible_under_xvfb.sh";
    // Keys reach the table only in the active window, as a user's would.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QtUpDown& upDown = form->Control<QtUpDown>("UpDown1");
    QTreeWidget& table = form->Control<QTreeWidget>("LogTable");
    for (int cycle = 0; cycle < 2; ++cycle) {
        while (upDown.Position() > model::FirstPosition)
            clickPrev();
        for (int position = model::FirstPosition; position <= model::LastPosition; ++position) {
            click("RecordButton");
            clickNext();
        }
        click("ProtocolButton");
        ASSERT_EQ(table.topLevelItemCount(), model::PositionCount);
        table.setFocus();
        table.setCurrentItem(table.topLevelItem(cycle == 0 ? model::PositionCount - 1 : 0));
        while (table.topLevelItemCount() > 0) {
            const int before = table.topLevelItemCount();
            QTest::keyClick(&table, Qt::Key_Delete);
            QApplication::processEvents();
            ASSERT_EQ(table.topLevelItemCount(), before - 1) << "Delete deletes a row";
        }
        click("ProtocolBackButton");
    }
    EXPECT_TRUE(complaints.empty())
        << complaints.size()
        << " complaints, the first: " << (complaints.empty() ? "" : complaints.front());
}

} // namespace
