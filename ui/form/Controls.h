// What the form's handlers need of their controls. Each edition implements these over its own
// widgets or page elements; the handlers and the drawing never see a toolkit.
#pragma once

#include "ui/form/drawing/TCanvas.h"
#include "ui/form/pages/RichText.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TControl {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    virtual void SetVisible(bool visible) = 0;
    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetFocus() = 0;
    // While another page covers the control: it and everything inside it leave the Tab order,
    // ignore keys and clicks and, where the edition can, the screen reader's view; it looks the
    // same. A control that has the focus loses it.
    virtual void SetInert(bool inert) = 0;
    // What a screen reader says about the control after its name. The form keeps the
    // descriptions of its drawings in step with what they show.
    virtual void SetAccessibleDescription(const std::string& description) = 0;
};

class TEdit : public TControl {
public:
    virtual void SetText(const std::string& text) = 0;
    [[nodiscard]] virtual std::string Text() const = 0;
};

class TButton : public TControl {
public:
    // A disabled button ignores clicks and keys and looks so; screen readers say it.
    virtual void SetEnabled(bool enabled) = 0;
    // The text on the button; its accessible name stays the one the form description gives.
    virtual void SetCaption(const std::string& caption) = 0;
};

class TPanel : public TControl {};

class TGroupBox : public TControl {};

class TImage : public TControl {
public:
    // The text a picture of text shows, for readers who cannot see it: a screen reader reads it
    // as text.
    virtual void SetAccessibleText(const std::string& text) = 0;
};

class TCheckBox : public TControl {
public:
    [[nodiscard]] virtual bool Checked() const = 0;
    // Sets the box as the program decides it, not as a user's change: no handler runs.
    virtual void SetChecked(bool checked) = 0;
    // A locked box shows its state but cannot be changed; it stays readable by screen readers.
    virtual void SetLocked(bool locked) = 0;
};

// Text the program sets, shown read-only as rich text that a screen reader reads and the
// keyboard scrolls when it does not fit.
class TRichText : public TControl {
public:
    virtual void SetDocument(const rich::Document& document) = 0;
};

// A table of text rows under column titles. The user selects at most one row at a time and may
// edit the cells of one column, like a spreadsheet's: F2, Return or typing on the selected row,
// a double click or a tap on the cell.
class TLogTable : public TControl {
public:
    // Replaces the column titles ("\n" breaks a title) and names the one column whose cells the
    // user may edit, -1 for none. The rows that follow have one text per title.
    virtual void SetColumns(const std::vector<std::string>& titles, int editableColumn) = 0;
    // Replaces all rows; each row has one text per column. A cell's message goes with them.
    virtual void SetRows(const std::vector<std::vector<std::string>>& rows) = 0;
    // Shows a message at the editable cell of the row, heard by screen readers at once; an
    // empty message removes it.
    virtual void ShowCellError(int row, const std::string& message) = 0;
    // Raised when the user finished editing a cell (not when the edit was cancelled), with the
    // row and the text as typed. The table keeps showing its old text until SetRows.
    std::function<void(int row, const std::string& text)> CellEdited;
    // Raised when the user selected a row (by mouse, touch or keys), with its index; not when
    // the program selects one or replaces the rows.
    std::function<void(int row)> RowSelected;
    // Selects a row and makes it current for the keyboard; -1 clears the selection.
    virtual void SelectRow(int row) = 0;
};

enum TUDBtnType { btNext, btPrev };

class TUpDown : public TControl {
public:
    // Set by the program, not a user's step: no handler runs.
    virtual void SetPosition(int position) = 0;
    // How a screen reader reads the position, e.g. "Position 18 von 57".
    virtual void SetValueText(const std::string& text) = 0;
    // One step towards the arrow's side, as a key press makes it: raises the click handler, with
    // the new position, when the position changed.
    virtual void StepOnce(TUDBtnType button) = 0;
};

// A slider over whole steps 0..maximum; the form maps a step to its value. Arrows move one step,
// Page Up and Page Down `pageSize` steps, Home and End to the ends; mouse and touch drag it.
class TTrackBar : public TControl {
public:
    virtual void SetRange(int maximum, int pageSize) = 0;
    // Set by the program, not a user's move: no handler runs.
    virtual void SetPosition(int position) = 0;
    // How a screen reader reads the position: the value with its unit, e.g. "0,50".
    virtual void SetValueText(const std::string& text) = 0;
};

class TPaintBox : public TControl {
public:
    virtual TCanvas& Canvas() = 0;
    // Wipes the previous drawing; the pictures beneath show again with whatever is drawn next.
    virtual void Refresh() = 0;
};

// The window around the form.
class TWindow {
public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow() = default;

    // Closes the window as its close button does: the form's FormCloseQuery runs first and may
    // keep it open (for example to ask about unsaved measurements).
    virtual void Close() = 0;
    // Makes the text heard by a screen reader at once, without moving the focus.
    virtual void Announce(const std::string& text) = 0;
};

} // namespace vcl
