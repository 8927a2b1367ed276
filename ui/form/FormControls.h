// The controls the form's handlers reach, and the one description of how an edition binds them:
// by their names in the form description (ui/Unit1.ui), each to the member of the kind the form
// needs. Both editions and the tests' fakes bind through BindFormControls, so a name cannot be
// swapped with another, and a missing control or one of another kind stops the start.
#pragma once

#include "ui/form/Controls.h"

#include <string_view>

// The log's page: its table, its chart and what the program sets of its mode. The boxes that
// only the user changes need no binding: their events carry their state (InputRules.h).
struct TProtocolControls {
    vcl::TPanel* ProtocolPanel = nullptr;
    vcl::TLogTable* LogTable = nullptr;
    // The one box whose state the program sets itself: the task locks it.
    vcl::TCheckBox* SelfComputeCheckBox = nullptr;
    vcl::TPaintBox* ChartPaintBox = nullptr;
    vcl::TButton* CheckButton = nullptr;
    // "Rückgängig": usable only while a deletion can be taken back.
    vcl::TButton* UndoButton = nullptr;
    // Whose log it is; set by the program when a log is opened or restored.
    vcl::TEdit* NameEdit = nullptr;
};

// The mass model's page, and the button on the log's page that opens it.
struct TMassModelControls {
    vcl::TButton* MassModelButton = nullptr;
    vcl::TPanel* MassModelPanel = nullptr;
    vcl::TPaintBox* MassChartPaintBox = nullptr;
    vcl::TTrackBar* MassToLightTrackBar = nullptr;
    vcl::TTrackBar* CoreRadiusTrackBar = nullptr;
    vcl::TTrackBar* AsymptoticSpeedTrackBar = nullptr;
    // Each slider's value beside it.
    vcl::TEdit* MassToLightEdit = nullptr;
    vcl::TEdit* CoreRadiusEdit = nullptr;
    vcl::TEdit* AsymptoticSpeedEdit = nullptr;
    // χ²/N, its verdict, the masses and the source.
    vcl::TRichText* MassFiguresText = nullptr;
};

struct TForm1Controls {
    vcl::TUpDown* UpDown1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TEdit* Edit3 = nullptr;
    vcl::TEdit* Edit4 = nullptr;
    vcl::TPaintBox* PaintBox1 = nullptr;
    vcl::TPaintBox* PaintBox2 = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TButton* Button3 = nullptr;
    // "Messwert übernehmen": its text confirms a recording until the telescope moves.
    vcl::TButton* RecordButton = nullptr;
    // What the info page covers, and the info page's picture of text.
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TGroupBox* GroupBox3 = nullptr;
    vcl::TImage* Image4 = nullptr;
    TProtocolControls ProtocolControls;
    // The page that explains the chart, over the log's page.
    vcl::TButton* ExplainButton = nullptr;
    vcl::TPanel* ExplainPanel = nullptr;
    vcl::TRichText* ExplainText = nullptr;
    TMassModelControls MassModelControls;
};

// The class each kind of control has in the form description; the page carries it as the
// element's class, so both editions check a control's kind by the same name.
template <typename Control> inline constexpr std::string_view ControlKind{};
template <> inline constexpr std::string_view ControlKind<vcl::TUpDown> = "QtUpDown";
template <> inline constexpr std::string_view ControlKind<vcl::TEdit> = "QLineEdit";
template <> inline constexpr std::string_view ControlKind<vcl::TPaintBox> = "QtPaintBox";
template <> inline constexpr std::string_view ControlKind<vcl::TPanel> = "QFrame";
template <> inline constexpr std::string_view ControlKind<vcl::TButton> = "QPushButton";
template <> inline constexpr std::string_view ControlKind<vcl::TGroupBox> = "QGroupBox";
template <> inline constexpr std::string_view ControlKind<vcl::TImage> = "QtImage";
template <> inline constexpr std::string_view ControlKind<vcl::TCheckBox> = "QCheckBox";
template <> inline constexpr std::string_view ControlKind<vcl::TLogTable> = "QTreeWidget";
template <> inline constexpr std::string_view ControlKind<vcl::TRichText> = "QTextBrowser";
template <> inline constexpr std::string_view ControlKind<vcl::TTrackBar> = "QSlider";

// Calls bind(name, member) for every control the form reaches. The member is a reference to a
// pointer of the kind the form needs (vcl::TEdit*&, vcl::TCheckBox*&, ...): the edition finds
// the control of that name, makes sure it is of that kind, and sets the member.
template <typename Binder> void BindFormControls(TForm1Controls& c, Binder&& bind) {
    bind(std::string_view("UpDown1"), c.UpDown1);
    bind(std::string_view("Edit1"), c.Edit1);
    bind(std::string_view("Edit2"), c.Edit2);
    bind(std::string_view("Edit3"), c.Edit3);
    bind(std::string_view("Edit4"), c.Edit4);
    bind(std::string_view("PaintBox1"), c.PaintBox1);
    bind(std::string_view("PaintBox2"), c.PaintBox2);
    bind(std::string_view("Panel3"), c.Panel3);
    bind(std::string_view("Button1"), c.Button1);
    bind(std::string_view("Button2"), c.Button2);
    bind(std::string_view("Button3"), c.Button3);
    bind(std::string_view("RecordButton"), c.RecordButton);
    bind(std::string_view("GroupBox1"), c.GroupBox1);
    bind(std::string_view("GroupBox2"), c.GroupBox2);
    bind(std::string_view("GroupBox3"), c.GroupBox3);
    bind(std::string_view("Image4"), c.Image4);
    TProtocolControls& p = c.ProtocolControls;
    bind(std::string_view("ProtocolPanel"), p.ProtocolPanel);
    bind(std::string_view("LogTable"), p.LogTable);
    bind(std::string_view("SelfComputeCheckBox"), p.SelfComputeCheckBox);
    bind(std::string_view("ChartPaintBox"), p.ChartPaintBox);
    bind(std::string_view("CheckButton"), p.CheckButton);
    bind(std::string_view("UndoButton"), p.UndoButton);
    bind(std::string_view("NameEdit"), p.NameEdit);
    bind(std::string_view("ExplainButton"), c.ExplainButton);
    bind(std::string_view("ExplainPanel"), c.ExplainPanel);
    bind(std::string_view("ExplainText"), c.ExplainText);
    TMassModelControls& m = c.MassModelControls;
    bind(std::string_view("MassModelButton"), m.MassModelButton);
    bind(std::string_view("MassModelPanel"), m.MassModelPanel);
    bind(std::string_view("MassChartPaintBox"), m.MassChartPaintBox);
    bind(std::string_view("MassToLightTrackBar"), m.MassToLightTrackBar);
    bind(std::string_view("CoreRadiusTrackBar"), m.CoreRadiusTrackBar);
    bind(std::string_view("AsymptoticSpeedTrackBar"), m.AsymptoticSpeedTrackBar);
    bind(std::string_view("MassToLightEdit"), m.MassToLightEdit);
    bind(std::string_view("CoreRadiusEdit"), m.CoreRadiusEdit);
    bind(std::string_view("AsymptoticSpeedEdit"), m.AsymptoticSpeedEdit);
    bind(std::string_view("MassFiguresText"), m.MassFiguresText);
}
