// Controls, a window and export services that remember what the form did to them, so the
// form's behaviour can be checked without any toolkit.
#pragma once

#include "ui/form/Controls.h"
#include "ui/form/FormControls.h"
#include "ui/form/Unit1.h"
#include "ui/form/exports/ExportServices.h"
#include "ui/form/services/LogStore.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fakes {

// What the fakes of one test share: which of them has the focus, and every fake by name. Each
// test makes its own, so nothing carries over from one test to the next.
struct Board {
    const vcl::TControl* focused = nullptr;
    // Every fake control by its form name, as an edition finds its controls.
    std::map<std::string, vcl::TControl*, std::less<>> controls;
};

template <typename Interface> class Control : public Interface {
public:
    Control(Board& board, std::string name) : board_(board), name_(std::move(name)) {
        board_.controls[name_] = this;
    }

    void SetVisible(bool visible) override { visible_ = visible; }
    [[nodiscard]] bool Visible() const override { return visible_; }
    void SetFocus() override { board_.focused = this; }
    void SetInert(bool value) override {
        inert = value;
        if (value && board_.focused == this)
            board_.focused = nullptr;
    }
    // Descriptions change with every update; tests check them by value, not in the journal.
    void SetAccessibleDescription(const std::string& text) override { description = text; }

    bool inert = false;
    std::string description;

private:
    Board& board_;
    std::string name_;
    bool visible_ = true;
};

class Edit : public Control<vcl::TEdit> {
public:
    using Control::Control;
    void SetText(const std::string& text) override { text_ = text; }
    [[nodiscard]] std::string Text() const override { return text_; }

private:
    std::string text_;
};

class UpDown : public Control<vcl::TUpDown> {
public:
    using Control::Control;
    [[nodiscard]] int Position() const { return position; }
    void SetPosition(int value) override { position = std::clamp(value, 1, 57); }
    void SetValueText(const std::string& text) override { valueText = text; }
    // Like the real controls: a step inside 1..57 changes the position and raises the click.
    void StepOnce(vcl::TUDBtnType button) override {
        const int target = button == vcl::btNext ? position + 1 : position - 1;
        if (target < 1 || target > 57)
            return;
        position = target;
        if (onClick)
            onClick(button);
    }
    int position = 18;
    std::function<void(vcl::TUDBtnType)> onClick;
    std::string valueText;
};

// Like the real sliders: kept inside its range; a user's move raises the change.
class TrackBar : public Control<vcl::TTrackBar> {
public:
    using Control::Control;
    void SetRange(int newMaximum, int newPageSize) override {
        maximum = newMaximum;
        pageSize = newPageSize;
    }
    [[nodiscard]] int Position() const { return position; }
    void SetPosition(int value) override { position = std::clamp(value, 0, maximum); }
    void SetValueText(const std::string& text) override { valueText = text; }
    // The user drags it or presses a key: the position changes, and so does the form.
    void MoveTo(int value) {
        SetPosition(value);
        if (onChange)
            onChange();
    }
    int maximum = 0;
    int pageSize = 0;
    int position = 0;
    std::string valueText;
    std::function<void()> onChange;
};

class Image : public Control<vcl::TImage> {
public:
    using Control::Control;
    void SetAccessibleText(const std::string& text) override { accessibleText = text; }
    std::string accessibleText;
};

class CheckBox : public Control<vcl::TCheckBox> {
public:
    using Control::Control;
    [[nodiscard]] bool Checked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }
    void SetLocked(bool value) override { locked = value; }
    bool checked = false;
    bool locked = false;
};

class RichText : public Control<vcl::TRichText> {
public:
    using Control::Control;
    void SetDocument(const rich::Document& value) override { document = value; }
    rich::Document document;
};

class Button : public Control<vcl::TButton> {
public:
    using Control::Control;
    void SetEnabled(bool value) override { enabled = value; }
    void SetCaption(const std::string& value) override { caption = value; }
    bool enabled = true;
    std::string caption;
};

// Like the real tables: new rows carry no selection and no message.
class LogTable : public Control<vcl::TLogTable> {
public:
    using Control::Control;
    void SetColumns(const std::vector<std::string>& newTitles, int newEditable) override {
        titles = newTitles;
        editableColumn = newEditable;
    }
    void SetRows(const std::vector<std::vector<std::string>>& newRows) override {
        rows = newRows;
        selected = -1;
        errorRow = -1;
        error.clear();
    }
    void SelectRow(int row) override { selected = row; }
    // The user selects a row, as the editions deliver it.
    void Select(int row) {
        selected = row;
        if (RowSelected)
            RowSelected(row);
    }
    void ShowCellError(int row, const std::string& message) override {
        errorRow = message.empty() ? -1 : row;
        error = message;
    }
    // The user types into the editable cell of a row and confirms, as the editions deliver it.
    void Enter(int row, const std::string& text) const {
        if (editableColumn >= 0 && CellEdited)
            CellEdited(row, text);
    }
    // The texts of the column with this title, top to bottom; empty when there is no such column.
    [[nodiscard]] std::vector<std::string> Column(const std::string& title) const {
        std::vector<std::string> texts;
        for (std::size_t c = 0; c < titles.size(); ++c)
            if (titles[c] == title)
                for (const auto& row : rows)
                    texts.push_back(row.at(c));
        return texts;
    }

    std::vector<std::string> titles;
    int editableColumn = -1;
    std::vector<std::vector<std::string>> rows;
    int selected = -1;
    int errorRow = -1;
    std::string error;
};

// Records the smooth painter's shapes and texts instead of drawing them.
class RecordingPainter : public vcl::TSmoothPainter {
public:
    enum class Kind { Rect, Path, Ellipse, Text };
    struct Shape {
        Kind kind;
        std::vector<vcl::TPointF> points; // a path's points, an ellipse's centre, a text's anchor
        double radiusX = 0;
        double radiusY = 0;
        std::optional<vcl::TStroke> stroke;
        std::optional<vcl::TColor> fill;
        std::string text;
        int textSize = 0;
    };

    void Begin(vcl::PixelImage& /*image*/, double scale) override {
        ++runs;
        this->scale = scale;
        shapes.clear();
    }
    void End() override {}
    void FillRect(const vcl::TRectF& r, vcl::TColor colour) override {
        shapes.push_back({Kind::Rect,
                          {{r.left, r.top}, {r.left + r.width, r.top + r.height}},
                          0,
                          0,
                          std::nullopt,
                          colour,
                          {}});
    }
    void Path(const std::vector<vcl::TPointF>& points, bool /*closed*/,
              const std::optional<vcl::TStroke>& stroke,
              const std::optional<vcl::TColor>& fill) override {
        shapes.push_back({Kind::Path, points, 0, 0, stroke, fill, {}});
    }
    void Ellipse(vcl::TPointF centre, double rx, double ry,
                 const std::optional<vcl::TStroke>& stroke,
                 const std::optional<vcl::TColor>& fill) override {
        shapes.push_back({Kind::Ellipse, {centre}, rx, ry, stroke, fill, {}});
    }
    void Text(const std::string& text, vcl::TPointF anchor, const vcl::TTextFont& font,
              vcl::TColor colour, vcl::THorizontalAlign /*align*/, bool /*vertical*/) override {
        shapes.push_back({Kind::Text, {anchor}, 0, 0, std::nullopt, colour, text, font.PixelSize});
    }
    [[nodiscard]] double TextWidth(const std::string& text, const vcl::TTextFont& font) override {
        return 0.55 * font.PixelSize * static_cast<double>(text.size());
    }

    [[nodiscard]] bool HasText(const std::string& text) const {
        for (const Shape& shape : shapes)
            if (shape.kind == Kind::Text && shape.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Every text drawn, in its order, one space between: a text split over lines reads whole.
    [[nodiscard]] std::string AllText() const {
        std::string all;
        for (const Shape& shape : shapes)
            if (shape.kind == Kind::Text)
                all += (all.empty() ? "" : " ") + shape.text;
        return all;
    }

    std::vector<Shape> shapes;
    int runs = 0;
    double scale = 1;
};

class PaintBox : public Control<vcl::TPaintBox> {
public:
    PaintBox(Board& board, std::string name, int width, int height)
        : Control(board, std::move(name)), canvas_(pixels) {
        pixels.Reset(width, height);
        canvas_.SetSmoothPainter(&painter);
    }
    vcl::TCanvas& Canvas() override { return canvas_; }
    void Refresh() override { pixels.Clear(); }

    // What was drawn in pixels (the beam, the spectrum) and what the smooth painter was asked to
    // draw (the chart).
    vcl::PixelImage pixels;
    RecordingPainter painter;

private:
    vcl::TCanvas canvas_;
};

// A window that closes the way the editions' windows do: the form, once it is attached, may
// refuse first.
class Window : public vcl::TWindow {
public:
    void Close() override {
        if (form == nullptr) {
            closed = true;
            return;
        }
        // Obeys the form's decision as the editions do; the fake's questions are never open
        // while a close arrives.
        switch (form->CloseRequested(false)) {
        case pages::CloseDecision::Close:
            closed = true;
            break;
        case pages::CloseDecision::AskFirst:
            form->FormCloseQuery();
            break;
        case pages::CloseDecision::Wait:
            break;
        }
    }
    void Announce(const std::string& text) override { announced.push_back(text); }
    TForm1* form = nullptr;
    bool closed = false;
    std::vector<std::string> announced;
};

class Dialogs : public vcl::TDialogs {
public:
    void Ask(const vcl::TQuestion& question, std::function<void(int)> answered) override {
        questions.push_back(question);
        if (answers.empty() && cancelUnscripted && !deferAnswers) {
            answered(question.CancelAnswer);
            return;
        }
        if (deferAnswers || answers.empty()) {
            pending.push_back(std::move(answered));
            return;
        }
        const int answer = answers.front();
        answers.pop_front();
        answered(answer);
    }
    void Tell(const std::string& title, const std::string& text) override {
        told.emplace_back(title, text);
    }
    std::optional<std::string> AskSavePath(const vcl::TSaveRequest& request) override {
        saveRequests.push_back(request);
        return savePath;
    }

    void AskOpenFile(const vcl::TOpenRequest& request,
                     std::function<void(std::optional<vcl::TOpenedFile>)> chosen) override {
        openRequests.push_back(request);
        chosen(openedFile);
    }

    // Answers the oldest question that is still waiting, as a page's dialog would, later.
    void AnswerPending(int answer) {
        auto answered = std::move(pending.front());
        pending.pop_front();
        answered(answer);
    }

    std::deque<int> answers;
    // Questions beyond the scripted answers wait for AnswerPending(), as an open dialog would;
    // with this set they are cancelled at once instead, as by a user who closes every dialog.
    bool cancelUnscripted = false;
    bool deferAnswers = false;
    std::deque<std::function<void(int)>> pending;
    std::vector<vcl::TQuestion> questions;
    std::vector<std::pair<std::string, std::string>> told;
    std::optional<std::string> savePath = std::string("/home/klasse/messprotokoll.csv");
    std::vector<vcl::TSaveRequest> saveRequests;
    // What the user chooses to open; nothing: cancelled.
    std::optional<vcl::TOpenedFile> openedFile;
    std::vector<vcl::TOpenRequest> openRequests;
};

// The store in memory, as the data folder would keep it across a restart: this window's own entry
// and the entries that earlier windows left.
class Store : public vcl::TLogStore {
public:
    // An entry that a window now gone left.
    struct Left {
        std::optional<std::string> text;
        std::string writtenAt = "16.12.2026, 10:15";
        std::int64_t writtenMs = 0;
        std::optional<std::string> setAside{};
    };

    std::optional<vcl::TStoredLog> Load() override {
        if (!text)
            return std::nullopt;
        return vcl::TStoredLog{*text, "16.12.2026, 10:15"};
    }
    vcl::TWriteResult Save(const std::string& bytes) override {
        ++saves;
        if (failWith != vcl::TWriteProblem::None)
            return {failWith, {}};
        text = bytes;
        return {};
    }
    void Clear() override {
        text.reset();
        keptWrittenMs = 0;
    }
    void KeepWrittenTime(std::int64_t writtenMs) override { keptWrittenMs = writtenMs; }
    std::string SetAside() override {
        setAside = text;
        text.reset();
        return "als „beiseite“";
    }
    std::vector<std::unique_ptr<vcl::TLogStore>> Orphans() override {
        std::vector<std::unique_ptr<vcl::TLogStore>> found;
        for (const std::shared_ptr<Left>& entry : left)
            if (entry->text)
                found.push_back(std::make_unique<LeftEntry>(entry));
        return found;
    }

    // This window ends or is killed: what its entry holds waits for the next start.
    // Its entry carries the time it was told to keep, if any.
    void WindowGone(const std::string& writtenAt = "16.12.2026, 10:15", std::int64_t ms = 0) {
        if (text)
            Leave(*text, writtenAt, keptWrittenMs > 0 ? keptWrittenMs : ms);
        text.reset();
        keptWrittenMs = 0;
    }
    std::shared_ptr<Left> Leave(const std::string& bytes,
                                const std::string& writtenAt = "16.12.2026, 10:15",
                                std::int64_t ms = 0) {
        left.push_back(std::make_shared<Left>(Left{bytes, writtenAt, ms}));
        return left.back();
    }

    std::optional<std::string> text;
    std::optional<std::string> setAside;
    std::vector<std::shared_ptr<Left>> left;
    vcl::TWriteProblem failWith = vcl::TWriteProblem::None;
    int saves = 0;
    std::int64_t keptWrittenMs = 0;

private:
    class LeftEntry : public vcl::TLogStore {
    public:
        explicit LeftEntry(std::shared_ptr<Left> entry) : entry_(std::move(entry)) {}
        std::optional<vcl::TStoredLog> Load() override {
            if (!entry_->text)
                return std::nullopt;
            vcl::TStoredLog stored{*entry_->text, entry_->writtenAt};
            stored.WrittenMs = entry_->writtenMs;
            return stored;
        }
        vcl::TWriteResult Save(const std::string& bytes) override {
            entry_->text = bytes;
            return {};
        }
        void Clear() override { entry_->text.reset(); }
        void KeepWrittenTime(std::int64_t writtenMs) override { entry_->writtenMs = writtenMs; }
        std::string SetAside() override {
            entry_->setAside = entry_->text;
            entry_->text.reset();
            return "als „beiseite“";
        }
        std::vector<std::unique_ptr<vcl::TLogStore>> Orphans() override { return {}; }

    private:
        std::shared_ptr<Left> entry_;
    };
};

// Files in memory; it fails on purpose when told to.
class Writer : public vcl::TFileWriter {
public:
    [[nodiscard]] bool Exists(const std::string& path) override { return files.count(path) > 0; }
    vcl::TWriteResult Write(const std::string& path, const std::string& bytes) override {
        ++writes;
        if (failWith != vcl::TWriteProblem::None)
            return {failWith, "Eingabe-/Ausgabefehler"};
        files[path] = bytes;
        vcl::TWriteResult result;
        result.Confirmed = !downloads;
        return result;
    }
    std::map<std::string, std::string> files;
    // Like a browser's plain download: written, but not confirmed to be in a file.
    bool downloads = false;
    vcl::TWriteProblem failWith = vcl::TWriteProblem::None;
    int writes = 0;
};

class Clipboard : public vcl::TClipboard {
public:
    void SetText(const std::string& utf8) override { text = utf8; }
    std::string text;
};

class PngEncoder : public vcl::TPngEncoder {
public:
    [[nodiscard]] std::string EncodePng(const vcl::PixelImage& image, double dotsPerInch) override {
        return "PNG " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
               " at " + std::to_string(static_cast<int>(dotsPerInch)) + " dpi";
    }
};

// Keeps what it was given to print; answers as told.
class Printer : public vcl::TPrinter {
public:
    vcl::TPrintResult Print(const Worksheet& sheet) override {
        printed.push_back(sheet);
        return result;
    }
    vcl::TPrintResult result;
    std::vector<Worksheet> printed;
};

// The controls bound as both editions bind them: by name, through the form's one description,
// each of the kind the form needs. A missing or wrong fake fails the test at once.
inline TForm1Controls BindByName(const Board& board) {
    TForm1Controls controls;
    BindFormControls(controls, [&board](std::string_view name, auto*& slot) {
        using Interface = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        const auto found = board.controls.find(name);
        slot = found == board.controls.end() ? nullptr : dynamic_cast<Interface*>(found->second);
        if (slot == nullptr)
            throw std::logic_error("no fake " + std::string(ControlKind<Interface>) + " named " +
                                   std::string(name));
    });
    return controls;
}

// The board and every control the form binds, each under its form name; fixtures inherit it.
struct FormView {
    // Declared first: every control below reports to it.
    Board board;
    UpDown upDown{board, "UpDown1"};
    Edit edit1{board, "Edit1"};
    Edit edit2{board, "Edit2"};
    Edit edit3{board, "Edit3"};
    Edit edit4{board, "Edit4"};
    PaintBox paintBox1{board, "PaintBox1", 800, 720};
    PaintBox paintBox2{board, "PaintBox2", 210, 130};
    Control<vcl::TPanel> panel3{board, "Panel3"};
    Button button1{board, "Button1"};
    Button button2{board, "Button2"};
    Button button3{board, "Button3"};
    Button recordButton{board, "RecordButton"};
    Control<vcl::TGroupBox> groupBox1{board, "GroupBox1"};
    Control<vcl::TGroupBox> groupBox2{board, "GroupBox2"};
    Control<vcl::TGroupBox> groupBox3{board, "GroupBox3"};
    Image image4{board, "Image4"};
    Control<vcl::TPanel> protocolPanel{board, "ProtocolPanel"};
    LogTable logTable{board, "LogTable"};
    CheckBox selfComputeCheckBox{board, "SelfComputeCheckBox"};
    PaintBox chartPaintBox{board, "ChartPaintBox", 453, 480};
    Button explainButton{board, "ExplainButton"};
    Control<vcl::TPanel> explainPanel{board, "ExplainPanel"};
    RichText explainText{board, "ExplainText"};
    Button checkButton{board, "CheckButton"};
    Button undoButton{board, "UndoButton"};
    Edit nameEdit{board, "NameEdit"};
    Button massModelButton{board, "MassModelButton"};
    Control<vcl::TPanel> massModelPanel{board, "MassModelPanel"};
    PaintBox massChartPaintBox{board, "MassChartPaintBox", 620, 480};
    TrackBar massToLightTrackBar{board, "MassToLightTrackBar"};
    TrackBar coreRadiusTrackBar{board, "CoreRadiusTrackBar"};
    TrackBar asymptoticSpeedTrackBar{board, "AsymptoticSpeedTrackBar"};
    Edit massToLightEdit{board, "MassToLightEdit"};
    Edit coreRadiusEdit{board, "CoreRadiusEdit"};
    Edit asymptoticSpeedEdit{board, "AsymptoticSpeedEdit"};
    RichText massFiguresText{board, "MassFiguresText"};
};

} // namespace fakes
