// The page "Was zeigt die Kurve?" in the real window: its text is the shared text, as the widget
// holds it and as a screen reader gets it; every character it shows, and the chart's legend,
// exists in the font that draws it; Escape goes back one page.
#include "window_fixture.h"

#include "ui/form/pages/explain_text.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFrame>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

class ExplainWindow : public WindowTest {
protected:
    void open() {
        start();
        click("ProtocolButton");
        click("ExplainButton");
    }
    // The shared text as Qt gives plain text back: its no-break spaces as spaces.
    [[nodiscard]] QString sharedText() const {
        return QString::fromStdString(
                   rich::PlainText(explain_text::Page(explain_text::ComputeFigures(),
                                                      form->Form().State().DecimalSeparator)))
            .replace(QChar(0xa0), QLatin1Char(' '));
    }
};

TEST_F(ExplainWindow, ShowsTheSharedTextToTheEyeAndToScreenReaders) {
    open();
    ASSERT_TRUE(form->Control<QFrame>("ExplainPanel").isVisible());
    QTextBrowser& explanation = form->Control<QTextBrowser>("ExplainText");
    EXPECT_EQ(form->focusWidget(), &explanation) << "focused, to be read and scrolled";
    EXPECT_EQ(explanation.toPlainText(), sharedText());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&explanation);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->textInterface(), nullptr) << "a screen reader reads it as text";
    const QAccessibleTextInterface* text = accessible->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()).replace(QChar(0xa0), QLatin1Char(' ')),
              sharedText());
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Erklärung der Kurve"));

    // Longer than the page since the mass model's section: the keyboard scrolls to its end.
    EXPECT_GT(explanation.verticalScrollBar()->maximum(), 0);
    for (int page = 0; page < 10; ++page)
        QTest::keyClick(&explanation, Qt::Key_PageDown);
    EXPECT_EQ(explanation.verticalScrollBar()->value(), explanation.verticalScrollBar()->maximum());
}

TEST_F(ExplainWindow, EscapeGoesBackToTheLogPageThenToTheMeasurement) {
    open();
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("ExplainPanel").isVisible());
    EXPECT_TRUE(form->Control<QFrame>("ProtocolPanel").isVisible());
    EXPECT_EQ(form->focusWidget(), &form->Control<QPushButton>("ExplainButton"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("ProtocolPanel").isVisible());
}

TEST_F(ExplainWindow, ZurueckGoesBackToTheLogPage) {
    open();
    click("ExplainBackButton");
    EXPECT_FALSE(form->Control<QFrame>("ExplainPanel").isVisible());
    EXPECT_TRUE(form->Control<QFrame>("ProtocolPanel").isVisible());
}

// Whether the font the widget resolves to is Liberation Sans and has every character of `text`,
// in each of the styles the text is set in.
void expectGlyphs(const QFont& font, const QString& text) {
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    for (const bool italic : {false, true}) {
        QFont styled = font;
        styled.setItalic(italic);
        const QRawFont raw = QRawFont::fromFont(styled);
        ASSERT_TRUE(raw.isValid());
        // The face really is the one without a superscript zero, so the check can tell.
        EXPECT_FALSE(raw.supportsCharacter(QChar(0x2070)));
        for (const QChar c : text)
            EXPECT_TRUE(c.isSpace() || raw.supportsCharacter(c))
                << "U+" << QString::number(c.unicode(), 16).toStdString()
                << (italic ? " italic" : "");
    }
}

TEST_F(ExplainWindow, EveryCharacterShownIsInTheFont) {
    open();
    // Each block's character format, so headings and formulas are checked in their own sizes.
    for (QTextBlock block = form->Control<QTextBrowser>("ExplainText").document()->begin();
         block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            expectGlyphs(fragment.fragment().charFormat().font(), fragment.fragment().text());
    // The chart's legend, drawn in the same face.
    expectGlyphs(QFont(QStringLiteral("Liberation Sans")),
                 QStringLiteral("Kepler-Erwartung (keine Masse außerhalb r₀)"));
}

} // namespace
