// The decimal separator follows the user's locale, read at start-up and on a locale change.
#include "window_fixture.h"

#include <QEvent>
#include <QLineEdit>
#include <golden_readings.h>

namespace {

using Locale = WindowTest;

TEST_F(Locale, AChangeShowsOnTheNextUpdateOnly) {
    // Set before start(), because the separator is read at start-up; the result then doesn't
    // depend on the machine's locale.
    QLocale::setDefault(QLocale::c());
    start();
    ASSERT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), golden::At(18).Edit1);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QEvent change(QEvent::LocaleChange);
    // setDefault tells no widget of the change, so the event is sent by hand. sendEvent doesn't
    // take ownership, which lets the same object on the stack serve again below.
    QApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), golden::At(18).Edit1)
        << "shown texts keep the old separator";

    // The step from 18 to 19 writes the texts anew, now with the German separator.
    clickNext();
    const golden::Readings& german = golden::At(19, "de");
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), german.Edit1);
    EXPECT_EQ(form->Control<QLineEdit>("Edit2").text().toStdString(), german.Edit2);
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text().toStdString(), german.Edit3);
    EXPECT_EQ(form->Control<QLineEdit>("Edit4").text().toStdString(), german.Edit4);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::sendEvent(form.get(), &change);
    clickPrev();
    EXPECT_EQ(form->Control<QLineEdit>("Edit4").text().toStdString(), golden::At(18).Edit4);
}

// Run by CTest a second time under a German locale; the expected separator comes with it.
TEST(SystemLocale, StartUpReadsTheUsersSeparator) {
    const QByteArray expected = qgetenv("ROTATIONSKURVE_EXPECT_SEPARATOR");
    // An unset variable and an empty one both read as empty and skip the test.
    if (expected.isEmpty())
        GTEST_SKIP() << "only meaningful with a locale set from outside";
    // Built here without the fixture, so nothing in this test sets a locale before the form reads
    // it. With "," expected, Edit1 must show "2,75".
    MainWindow form;
    form.showMaximized();
    EXPECT_EQ(form.Form().State().DecimalSeparator, expected.toStdString());
    EXPECT_EQ(form.Control<QLineEdit>("Edit1").text(), "2" + QString::fromUtf8(expected) + "75");
}

} // namespace
