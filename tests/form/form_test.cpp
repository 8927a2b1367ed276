// The form's handlers over stand-in controls: what each one does, in which order, with no
// toolkit at all. Both editions run exactly this code.
#include "model/spectrum.h"
#include "ui/form/OverlayDrawing.h"
#include "ui/form/PixelImage.h"
#include "ui/form/Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every control records what the handlers do to it in one shared journal.
using Journal = std::vector<std::string>;

class FakeControl {
public:
    FakeControl(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

protected:
    void note(const std::string& what) const { journal_.push_back(name_ + "." + what); }
    std::string name_;
    Journal& journal_;
};

template <typename Interface> class Fake : public Interface, protected FakeControl {
public:
    using FakeControl::FakeControl;
    void SetVisible(bool visible) override {
        visible_ = visible;
        note(visible ? "show" : "hide");
    }
    [[nodiscard]] bool Visible() const override { return visible_; }
    void SetFocus() override { note("focus"); }

private:
    bool visible_ = true;
};

class FakeEdit : public Fake<vcl::TEdit> {
public:
    using Fake::Fake;
    void SetText(const std::string& text) override {
        text_ = text;
        note("text=" + text);
    }
    [[nodiscard]] std::string Text() const override { return text_; }

private:
    std::string text_;
};

class FakeUpDown : public Fake<vcl::TUpDown> {
public:
    using Fake::Fake;
    [[nodiscard]] int Position() const override { return position; }
    int position = 18;
};

class FakePaintBox : public Fake<vcl::TPaintBox> {
public:
    FakePaintBox(const std::string& name, Journal& journal, int width, int height)
        : Fake(name, journal), canvas_(pixels) {
        pixels.Reset(width, height);
    }
    vcl::TCanvas& Canvas() override { return canvas_; }
    void Refresh() override {
        pixels.Clear();
        note("refresh");
    }
    vcl::PixelImage pixels;

private:
    vcl::TCanvas canvas_;
};

class FakeWindow : public vcl::TWindow, FakeControl {
public:
    using FakeControl::FakeControl;
    void Close() override { note("close"); }
};

class FormHandlers : public testing::Test {
protected:
    void SetUp() override {
        CurrentPosition = 0;
        model::SetRandomSeed(0);
    }

    TForm1Controls controls() {
        TForm1Controls c;
        c.UpDown1 = &upDown;
        c.Edit1 = &edit1;
        c.Edit2 = &edit2;
        c.Edit3 = &edit3;
        c.Edit4 = &edit4;
        c.PaintBox1 = &paintBox1;
        c.PaintBox2 = &paintBox2;
        c.Panel3 = &panel3;
        c.Button1 = &button1;
        c.Button2 = &button2;
        c.Button3 = &button3;
        return c;
    }

    Journal journal;
    FakeUpDown upDown{"UpDown1", journal};
    FakeEdit edit1{"Edit1", journal};
    FakeEdit edit2{"Edit2", journal};
    FakeEdit edit3{"Edit3", journal};
    FakeEdit edit4{"Edit4", journal};
    FakePaintBox paintBox1{"PaintBox1", journal, 800, 720};
    FakePaintBox paintBox2{"PaintBox2", journal, 210, 130};
    Fake<vcl::TPanel> panel3{"Panel3", journal};
    Fake<vcl::TButton> button1{"Button1", journal};
    Fake<vcl::TButton> button2{"Button2", journal};
    Fake<vcl::TButton> button3{"Button3", journal};
    FakeWindow window{"Form1", journal};
};

TEST_F(FormHandlers, FirstActivationRunsTheUpdateInOrderThenFocusesTheUpDown) {
    TForm1 form(controls(), window);
    form.WindowShown();
    const Journal expected = {"Edit1.text=2.75",     "Edit3.text=155",    "Edit2.text=7.36",
                              "Edit4.text=1421.096", "PaintBox2.refresh", "PaintBox1.refresh",
                              "UpDown1.focus"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(CurrentPosition, 18);
    EXPECT_EQ(model::RandomSeed(), [] {
        model::SetRandomSeed(0);
        (void)model::GenerateSpectrum(155);
        return model::RandomSeed();
    }());
}

TEST_F(FormHandlers, OnlyTheFirstShowingActivates) {
    TForm1 form(controls(), window);
    form.WindowShown();
    journal.clear();
    form.WindowShown();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FormHandlers, AStepWritesTheNewReadingsWithTheSeparatorInForce) {
    TForm1 form(controls(), window);
    form.SetDecimalSeparator(",");
    upDown.position = 19;
    form.UpDown1Click(&upDown, vcl::btNext);
    EXPECT_EQ(edit1.Text(), "2,50");
    EXPECT_EQ(edit2.Text(), "6,69");
    EXPECT_EQ(edit3.Text(), "152");
    EXPECT_EQ(edit4.Text(), "1421,082");
    EXPECT_TRUE(paintBox1.pixels.Opaque(overlay::BeamColumn(2.5), 105));
}

TEST_F(FormHandlers, TimerBeforeTheFirstUpdateDrawsNothingAndDrawsNoNoise) {
    TForm1 form(controls(), window);
    form.Timer1Timer();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(model::RandomSeed(), 0U);
}

TEST_F(FormHandlers, InfoAndBackShowAndHideThePageAndRedrawTheBeam) {
    TForm1 form(controls(), window);
    form.WindowShown();
    journal.clear();
    form.Button1Click();
    EXPECT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Panel3.show");
    EXPECT_TRUE(panel3.Visible());
    journal.clear();
    form.Button3Click();
    ASSERT_GE(journal.size(), 2U);
    EXPECT_EQ(journal[0], "Panel3.hide");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "PaintBox1.refresh"), journal.end());
    EXPECT_TRUE(paintBox1.pixels.Opaque(308, 105)) << "the beam is back";
}

TEST_F(FormHandlers, EndClosesTheWindow) {
    TForm1 form(controls(), window);
    form.Button2Click();
    EXPECT_EQ(journal, Journal{"Form1.close"});
}

TEST_F(FormHandlers, TheLastFormMadeIsForm1UntilItGoes) {
    auto first = std::make_unique<TForm1>(controls(), window);
    {
        const TForm1 second(controls(), window);
        EXPECT_EQ(Form1, &second);
    }
    EXPECT_EQ(Form1, nullptr);
    first->WindowShown(); // works on itself, not through Form1
    EXPECT_EQ(edit1.Text(), "2.75");
}

} // namespace
