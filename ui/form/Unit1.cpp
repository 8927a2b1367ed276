#include "ui/form/Unit1.h"

#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/form/drawing/OverlayDrawing.h"
#include "ui/form/pages/AccessibleTexts.h"
#include "ui/form/pages/UnsavedRowsQuestion.h"
#include "ui/form/pages/explain_text.h"
#include "ui/form/pages/info_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The record button's text, as the form description gives it.
constexpr const char* RecordCaption = "Messwert übernehmen";

} // namespace

TForm1::TForm1(const TForm1Controls& controls, vcl::TWindow& window)
    : TForm1Controls(controls), window_(window),
      protocol_(std::make_unique<ProtocolPage>(ProtocolControls, state_)),
      massModel_(std::make_unique<MassModelPage>(MassModelControls, state_, protocol_->Log())) {
    protocol_->VelocityShownChanged = [this] {
        showVelocityText();
        massModel_->ShowOffer();
    };
    // "Prüfen" holds only for the log it judged.
    protocol_->LogChanged = [this] { massModel_->ShowOffer(); };
    massModel_->ShowOffer();
    protocol_->Announce = [this](const std::string& text) { window_.Announce(text); };
    massModel_->Announce = [this](const std::string& text) { window_.Announce(text); };
    protocol_->PrintedSections = [this](double scale) {
        return massModel_->PrintedSections(scale);
    };
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Both editions compose every repaint off-screen already, so double-buffering needs no switch,
    // and the rotation table is built by the compiler.
    Image4->SetAccessibleText(info_text::PageText());
}

void TForm1::FormActivate() {
    UpDown1Click(model::StartPosition);
    UpDown1->SetFocus();
}

void TForm1::UpDown1Click(int Position) {
    // The up-down keeps its steps inside the table; a position from elsewhere is clamped there.
    state_.Position = std::clamp(Position, model::FirstPosition, model::LastPosition);
    UpDown1->SetPosition(state_.Position);
    if (recordConfirmed_) {
        RecordButton->SetCaption(RecordCaption);
        recordConfirmed_ = false;
    }
    const auto quantities = model::ComputeObservedQuantities(*state_.Galaxy, state_.Position);
    const auto texts = model::FormatObservedQuantities(quantities, state_.DecimalSeparator);
    Edit1->SetText(texts.Angle);
    Edit3->SetText(velocityText(texts));
    Edit2->SetText(texts.Distance);
    Edit4->SetText(texts.Frequency);
    DrawSpectrum();
    DrawBeam();
    describeState(quantities, texts);
}

void TForm1::describeState(const model::ObservedQuantities& quantities,
                           const model::ObservedTexts& texts) {
    UpDown1->SetValueText(spoken::PositionText(state_.Position));
    PaintBox1->SetAccessibleDescription(spoken::BeamDescription(quantities, texts));
    PaintBox2->SetAccessibleDescription(
        spoken::SpectrumDescription(quantities, texts, state_.DecimalSeparator));
    window_.Announce(spoken::StepAnnouncement(state_.Position, texts, !state_.Mode.VelocityHidden));
}

void TForm1::Timer1Timer() {
    DrawSpectrum();
}

void TForm1::Button1Click() {
    if (state_.OpenPage != pages::Page::Measurement)
        return;
    showPage(pages::Page::Info);
    Button3->SetFocus();
}

void TForm1::Button2Click() {
    window_.Close();
}

void TForm1::Button3Click() {
    if (state_.OpenPage != pages::Page::Info)
        return;
    showPage(pages::Page::Measurement);
    DrawBeam();
    UpDown1->SetFocus();
}

void TForm1::FormEscapeKey() {
    // Back one page: the explanation lies over the log's page.
    switch (state_.OpenPage) {
    case pages::Page::Explanation:
        ExplainBackButtonClick();
        break;
    case pages::Page::MassModel:
        MassModelBackButtonClick();
        break;
    case pages::Page::Info:
        Button3Click();
        break;
    case pages::Page::Log:
        // A refused value's message goes first, then the page.
        if (!protocol_->DismissCellMessage())
            ProtocolBackButtonClick();
        break;
    case pages::Page::Measurement:
        break;
    }
}

void TForm1::showPage(pages::Page page) {
    const pages::FormState before = state_;
    state_.OpenPage = page;
    // Only what changes is touched: covering a view walks all of its controls.
    const auto change = [](bool was, bool is, const auto& apply) {
        if (was != is)
            apply(is);
    };
    const bool measurementCovered = page != pages::Page::Measurement;
    change(before.OpenPage != pages::Page::Measurement, measurementCovered,
           [this](bool covered) { coverMeasurementView(covered); });
    change(before.OpenPage == pages::Page::Info, page == pages::Page::Info,
           [this](bool shown) { Panel3->SetVisible(shown); });
    change(before.LogPageShown(), state_.LogPageShown(),
           [this](bool shown) { ProtocolControls.ProtocolPanel->SetVisible(shown); });
    // The log's page lies beneath the explanation: none of it may be reached while covered.
    change(before.OpenPage == pages::Page::Explanation, page == pages::Page::Explanation,
           [this](bool shown) {
               ExplainPanel->SetVisible(shown);
               ProtocolControls.ProtocolPanel->SetInert(shown);
           });
    change(before.OpenPage == pages::Page::MassModel, page == pages::Page::MassModel,
           [this](bool shown) {
               MassModelControls.MassModelPanel->SetVisible(shown);
               ProtocolControls.ProtocolPanel->SetInert(shown);
           });
}

void TForm1::FormResize() {
    DrawBeam();
    // The chart is drawn only when something changes, so a new size needs it drawn again.
    protocol_->ChartPaintBoxPaint();
    massModel_->ChartPaintBoxPaint();
}

void TForm1::coverMeasurementView(bool covered) {
    for (vcl::TControl* control :
         {static_cast<vcl::TControl*>(GroupBox1), static_cast<vcl::TControl*>(GroupBox2),
          static_cast<vcl::TControl*>(GroupBox3), static_cast<vcl::TControl*>(PaintBox1)})
        control->SetInert(covered);
}

void TForm1::ProtocolButtonClick() {
    if (state_.OpenPage != pages::Page::Measurement)
        return;
    // Like the info page, the log's page covers the whole measurement view.
    showPage(pages::Page::Log);
    protocol_->Show(state_.Position);
}

void TForm1::ProtocolBackButtonClick() {
    if (state_.OpenPage != pages::Page::Log)
        return;
    showPage(pages::Page::Measurement);
    DrawBeam();
    UpDown1->SetFocus();
}

void TForm1::showExplanation() {
    // The students' own values while the program's are hidden from them, "Prüfen" or not:
    // nothing on the page may give away a value they have not computed.
    const explain_text::Figures figures =
        state_.Mode.VelocityHidden ? explain_text::ComputeStudentFigures(protocol_->Log())
                                   : explain_text::ComputeFigures(*state_.Galaxy);
    ExplainText->SetDocument(explain_text::Page(figures, state_.DecimalSeparator));
}

void TForm1::ExplainButtonClick() {
    if (state_.OpenPage != pages::Page::Log)
        return;
    showExplanation();
    showPage(pages::Page::Explanation);
    ExplainText->SetFocus();
}

void TForm1::ExplainBackButtonClick() {
    if (state_.OpenPage != pages::Page::Explanation)
        return;
    showPage(pages::Page::Log);
    ExplainButton->SetFocus();
}

void TForm1::MassModelButtonClick() {
    if (state_.OpenPage != pages::Page::Log || !state_.MassModelOffered())
        return;
    showPage(pages::Page::MassModel);
    massModel_->Show();
    MassModelControls.MassToLightTrackBar->SetFocus();
}

void TForm1::MassModelBackButtonClick() {
    if (state_.OpenPage != pages::Page::MassModel)
        return;
    showPage(pages::Page::Log);
    MassModelControls.MassModelButton->SetFocus();
}

void TForm1::StartAsTask() {
    protocol_->LockVelocityHidden();
}

void TForm1::StartAsTeacher() {
    protocol_->OfferAnswerKey();
}

void TForm1::RecordButtonClick() {
    if (!HasPosition())
        return;
    protocol_->Record(state_.Position);
    const std::size_t rows = protocol_->Log().Size();
    // Seen as well as heard, until the telescope moves on.
    RecordButton->SetCaption("Übernommen (" + std::to_string(rows) + ")");
    recordConfirmed_ = true;
    window_.Announce(spoken::PositionText(state_.Position) + " ins Messprotokoll übernommen, " +
                     std::to_string(rows) + (rows == 1 ? " Messwert." : " Messwerte."));
}

bool TForm1::FormControlEvent(std::string_view control, input::ControlEvent event,
                              const input::EventValue& value) {
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        if (binding.Control != control || binding.Event != event)
            continue;
        binding.Handler(*this, value);
        // "Prüfen" and "v selbst berechnen" decide whether the mass model is offered.
        massModel_->ShowOffer();
        return true;
    }
    return false;
}

bool TForm1::FormKeyDown(std::string_view control, std::string_view key,
                         input::KeyModifiers modifiers) {
    if (control == "UpDown1") {
        if (const auto step = input::ArrowKeyStep(key, modifiers)) {
            UpDown1->StepOnce(*step);
            return true;
        }
    }
    const input::KeyBinding* binding = input::KeyBindingFor(control, key, modifiers);
    return binding != nullptr && binding->Handler(*this);
}

pages::CloseDecision TForm1::CloseRequested(bool questionOpen) const {
    return pages::DecideClose(questionOpen, HasUnexportedRows(), closeApproved_,
                              services_.Dialogs != nullptr);
}

void TForm1::FormCloseQuery() {
    if (CloseRequested(false) != pages::CloseDecision::AskFirst)
        return;
    services_.Dialogs->Ask(UnsavedRowsQuestion("dem Beenden"), [this](int answer) {
        if (answer == SaveFirst) {
            // A failed or cancelled save keeps it open. A download that the browser has not
            // confirmed leaves the rows unsaved, yet it ends too: the store keeps them.
            protocol_->SaveCsv([this](bool saved) {
                if (!saved)
                    return;
                closeApproved_ = true;
                window_.Close();
            });
        } else if (answer == Discard) {
            closeApproved_ = true;
            protocol_->DiscardStoredLog();
            window_.Close();
        }
    });
}

void TForm1::OfferStoredLog() {
    protocol_->OfferStoredLog();
}

void TForm1::SetProtocolServices(const TProtocolServices& services) {
    services_ = services;
    protocol_->SetServices(services);
    massModel_->SetServices(services.Dialogs, services.Writer, services.PngEncoder);
}

bool TForm1::HasUnexportedRows() const {
    return protocol_->HasUnexportedRows();
}

void TForm1::showVelocityText() {
    if (!HasPosition())
        return;
    const auto texts = model::FormatObservedQuantities(
        model::ComputeObservedQuantities(*state_.Galaxy, state_.Position), state_.DecimalSeparator);
    Edit3->SetText(velocityText(texts));
}

std::string TForm1::velocityText(const model::ObservedTexts& texts) const {
    return state_.Mode.VelocityHidden ? std::string(input::HiddenVelocityText) : texts.Velocity;
}

void TForm1::DrawBeam() {
    if (!HasPosition())
        return;
    PaintBox1->Refresh();
    overlay::DrawBeamAt(PaintBox1->Canvas(), state_.Galaxy->Table[state_.Position].AngleArcmin);
}

void TForm1::DrawSpectrum() {
    // Before the first update (a tick while the window is still minimised) there is nothing to
    // draw for.
    if (!HasPosition())
        return;
    PaintBox2->Refresh();
    overlay::DrawTraceOf(PaintBox2->Canvas(),
                         model::GenerateSpectrum(*state_.Galaxy,
                                                 state_.Galaxy->Table[state_.Position].VelocityKms,
                                                 state_.Noise));
}

bool TForm1::HasPosition() const {
    return state_.HasPosition();
}

void TForm1::WindowShown() {
    if (activated_)
        return;
    activated_ = true;
    FormActivate();
}

void TForm1::SetDecimalSeparator(const std::string& separator) {
    const std::string chosen = separator.empty() ? std::string(".") : separator;
    if (chosen == state_.DecimalSeparator)
        return;
    state_.DecimalSeparator = chosen;
    if (state_.OpenPage == pages::Page::Explanation)
        showExplanation();
    protocol_->DecimalSeparatorChanged();
    massModel_->DecimalSeparatorChanged();
}
