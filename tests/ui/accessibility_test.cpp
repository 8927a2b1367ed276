// What a screen reader finds, read through Qt's accessibility interfaces in the process: a name
// for every control, unique; descriptions with quantity and unit; the up-down control's value;
// the info page as text; and descriptions that follow a step. The same tree is read over AT-SPI
// from the real program by accessibility_check.py.
#include "window_fixture.h"

#include "ui/form/pages/info_text.h"
#include "ui/qt/QtImage.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtUpDown.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <golden_readings.h>

#include <map>
#include <string>

namespace {

// Each test begins with a fresh window at 100 %, standing at position 18.
class Accessibility : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
    }

    // Qt keeps the interface it returns, so callers must not delete it. An object without one
    // gives null, which the two helpers below would dereference; pass them existing widgets only.
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    static QString name(QObject* object) { return of(object)->text(QAccessible::Name); }
    static QString description(QObject* object) {
        return of(object)->text(QAccessible::Description);
    }

    // Every accessible object under the window, by name, counted.
    static void collect(QAccessibleInterface* node, std::map<QString, int>& names,
                        std::vector<QString>& nameless) {
        // Walks depth first. The starting node itself is not counted, only what lies below it.
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            const QString text = child->text(QAccessible::Name);
            // A name of blanks counts as missing. The object's name is kept so that a failure can
            // be traced to its control; a child with no QObject behind it is recorded as an empty
            // string.
            if (text.trimmed().isEmpty())
                nameless.push_back(child->object() ? child->object()->objectName() : QString());
            else
                ++names[text];
            // Descends below nameless nodes too, so one missing name does not hide others.
            collect(child, names, nameless);
        }
    }
};

TEST_F(Accessibility, EveryControlHasAUniqueName) {
    std::map<QString, int> names;
    std::vector<QString> nameless;
    collect(of(form.get()), names, nameless);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(nameless.empty()) << "first without a name: " << nameless.front().toStdString();
    for (const auto& [text, count] : names)
        EXPECT_EQ(count, 1) << text.toStdString();
    // A map holds a key at most once, so count() here tells only whether the name exists;
    // duplicates are caught by the loop above. fromUtf8 keeps the umlaut in "Zurück" intact.
    for (const char* expected :
         {"Teleskopposition", "Teleskop nach links", "Teleskop nach rechts", "Blickwinkel",
          "Entfernung", "Frequenz", "Rotationsgeschwindigkeit v real", "Info", "Ende", "Zurück",
          "Himmelsbild mit Teleskopstrahl", "Empfangsspektrum", "Infoseite"})
        EXPECT_EQ(names.count(QString::fromUtf8(expected)), 1U) << expected;
}

TEST_F(Accessibility, ReadoutsAreDescribedByQuantityAndUnit) {
    EXPECT_EQ(description(&form->Control<QLineEdit>("Edit1")), "Blickwinkel in Bogenminuten");
    EXPECT_EQ(description(&form->Control<QLineEdit>("Edit2")),
              "Entfernung des Messkreises vom Galaxienzentrum in kpc");
    EXPECT_EQ(description(&form->Control<QLineEdit>("Edit4")), "Frequenz der 21-cm-Linie in MHz");
    EXPECT_EQ(description(&form->Control<QLineEdit>("Edit3")), "Rotationsgeschwindigkeit in km/s");
    EXPECT_EQ(of(&form->Control<QLineEdit>("Edit1"))->role(), QAccessible::EditableText);
}

TEST_F(Accessibility, TheUpDownIsASpinButtonWhoseValueIsThePosition) {
    QAccessibleInterface* upDown = of(&form->Control<QtUpDown>("UpDown1"));
    EXPECT_EQ(upDown->role(), QAccessible::SpinBox);
    // Ends the test here if there is no value interface, because the following lines dereference
    // it.
    ASSERT_NE(upDown->valueInterface(), nullptr);
    EXPECT_EQ(upDown->valueInterface()->currentValue().toInt(), 18);
    EXPECT_EQ(upDown->valueInterface()->minimumValue().toInt(), 1);
    EXPECT_EQ(upDown->valueInterface()->maximumValue().toInt(), 57);
    EXPECT_EQ(upDown->text(QAccessible::Value), "Position 18 von 57");
    // Nothing has been clicked yet, so the focus must be there from the start.
    EXPECT_TRUE(upDown->state().focused);
    // Setting the value is stepping, one real step at a time.
    upDown->valueInterface()->setCurrentValue(20);
    // From 18 to 20 is two steps. The form's state and the readout are both checked, so a value
    // changed only in the control would not pass.
    EXPECT_EQ(form->Form().State().Position, 20);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text(), "2.25");
}

TEST_F(Accessibility, AStepChangesTheValueTheDescriptionsAndAnnouncesTheReadings) {
    QtPaintBox* beam = &form->Control<QtPaintBox>("PaintBox1");
    QtPaintBox* spectrum = &form->Control<QtPaintBox>("PaintBox2");
    // Both texts are copied before the click, so the later checks can prove that the step replaced
    // them.
    const QString beamBefore = description(beam);
    const QString lineBefore = description(spectrum);
    clickNext();
    QAccessibleInterface* upDown = of(&form->Control<QtUpDown>("UpDown1"));
    EXPECT_EQ(upDown->valueInterface()->currentValue().toInt(), 19);
    EXPECT_EQ(upDown->text(QAccessible::Value), "Position 19 von 57");
    EXPECT_NE(description(beam), beamBefore);
    // The expected readings come from the golden table, not from the window, so a wrong value
    // shown consistently everywhere still fails.
    const golden::Readings& at19 = golden::At(19);
    // A string_view need not end in a null character, so its length is passed along.
    const auto text = [](std::string_view golden) {
        return QString::fromUtf8(golden.data(), static_cast<qsizetype>(golden.size()));
    };
    EXPECT_TRUE(description(beam).contains(text(at19.Edit1) + " Bogenminuten links"));
    EXPECT_NE(description(spectrum), lineBefore);
    EXPECT_TRUE(description(spectrum).contains(text(at19.Edit4) + " MHz"));
    // Reads the field the way a screen reader does, from character 0 to the character count,
    // instead of asking the widget for its text().
    QAccessibleTextInterface* frequency = of(&form->Control<QLineEdit>("Edit4"))->textInterface();
    EXPECT_EQ(frequency->text(0, frequency->characterCount()), text(at19.Edit4));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The sentence names the frequency before the velocity, so Edit4 comes ahead of Edit3. From Qt
    // 6.8 on this check is not compiled.
    EXPECT_EQ(description(&form->Control<QtUpDown>("UpDown1")),
              "Position 19 von 57: Blickwinkel " + text(at19.Edit1) + " Bogenminuten, Entfernung " +
                  text(at19.Edit2) + " kpc, Frequenz " + text(at19.Edit4) +
                  " MHz, Rotationsgeschwindigkeit " + text(at19.Edit3) + " km/s.");
#endif
}

TEST_F(Accessibility, TheInfoPageIsReadableAsText) {
    // The page is opened first, through click() on the button and without a mouse event.
    form->Control<QPushButton>("Button1").click();
    QAccessibleInterface* page = of(&form->Control<QtImage>("Image4"));
    ASSERT_NE(page->textInterface(), nullptr);
    EXPECT_EQ(page->role(), QAccessible::StaticText);
    const QString text = page->textInterface()->text(0, page->textInterface()->characterCount());
    // Equality alone would also hold if both texts were empty; the check of the opening words
    // rules that out.
    EXPECT_EQ(text, QString::fromStdString(info_text::PageText()));
    EXPECT_TRUE(text.startsWith("Wie wird die Rotationsgeschwindigkeit")) << text.toStdString();
    // Pictures without text are graphics with a name, and no text to read.
    QAccessibleInterface* sky = of(&form->Control<QtImage>("Image1"));
    // Image1 and Image4 are of the same widget class, so role and text interface must depend on
    // whether the picture carries text.
    EXPECT_EQ(sky->role(), QAccessible::Graphic);
    EXPECT_EQ(sky->textInterface(), nullptr);
}

TEST_F(Accessibility, PositionsOnScreenMatchTheScaledWidgets) {
    // Leaves the 100 % scale of start(), so that positions remembered from before the scaling
    // would show up as wrong.
    form->Scaler().Fit();
    QApplication::processEvents();
    // The casts give the list a single element type; the three pointers differ in class and could
    // not be deduced otherwise.
    for (QWidget* widget : {static_cast<QWidget*>(&form->Control<QtUpDown>("UpDown1")),
                            static_cast<QWidget*>(&form->Control<QLineEdit>("Edit4")),
                            static_cast<QWidget*>(&form->Control<QPushButton>("Button2"))}) {
        // Accessible rectangles are in screen coordinates, so the widget's corner is mapped to the
        // screen before the comparison.
        const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_EQ(of(widget)->rect(), onScreen) << widget->objectName().toStdString();
    }
}

} // namespace
