#include "ui/form/Unit1.h"

#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/form/AccessibleTexts.h"
#include "ui/form/OverlayDrawing.h"
#include "ui/form/UnsavedRowsQuestion.h"
#include "ui/form/explain_text.h"
#include "ui/form/info_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

TForm1::TForm1(const TForm1Controls& controls, vcl::TWindow& window)
    : TForm1Controls(controls), window_(window) {
    if (ProtocolControls.Complete()) {
        protocol_ = std::make_unique<ProtocolPage>(ProtocolControls);
        protocol_->VelocityShownChanged = [this] { showVelocityText(); };
    }
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Both editions compose every repaint off-screen already, so double-buffering needs no switch,
    // and the rotation table is built by the compiler.
    Image4->SetAccessibleText(info_text::PageText());
}

void TForm1::FormActivate() {
    UpDown1Click(UpDown1, vcl::btNext);
    UpDown1->SetFocus();
}

void TForm1::UpDown1Click(vcl::TControl* /*Sender*/, vcl::TUDBtnType /*Button*/) {
    CurrentPosition = static_cast<std::int16_t>(UpDown1->Position());
    const auto quantities = model::ComputeObservedQuantities(CurrentPosition);
    const auto texts = model::FormatObservedQuantities(quantities, decimalSeparator_);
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
    UpDown1->SetValueText(spoken::PositionText(CurrentPosition));
    PaintBox1->SetAccessibleDescription(spoken::BeamDescription(quantities, texts));
    PaintBox2->SetAccessibleDescription(
        spoken::SpectrumDescription(quantities, texts, decimalSeparator_));
    window_.Announce(spoken::StepAnnouncement(CurrentPosition, texts, !velocityHidden()));
}

void TForm1::Timer1Timer() {
    DrawSpectrum();
}

void TForm1::Button1Click() {
    Panel3->SetVisible(true);
    coverMeasurementView(true);
    Button3->SetFocus();
}

void TForm1::Button2Click() {
    window_.Close();
}

void TForm1::Button3Click() {
    Panel3->SetVisible(false);
    coverMeasurementView(false);
    DrawBeam();
    UpDown1->SetFocus();
}

void TForm1::FormEscapeKey() {
    // The explanation lies over the log's page: Escape goes back one page.
    if (hasExplainPage() && ExplainPanel->Visible())
        ExplainBackButtonClick();
    else if (Panel3->Visible())
        Button3Click();
    else if (protocol_ && protocol_->Shown())
        ProtocolBackButtonClick();
}

void TForm1::FormResize() {
    DrawBeam();
    // The chart is drawn only when something changes, so a new size needs it drawn again.
    if (protocol_)
        protocol_->ChartPaintBoxPaint();
}

void TForm1::coverMeasurementView(bool covered) {
    for (vcl::TControl* control :
         {static_cast<vcl::TControl*>(GroupBox1), static_cast<vcl::TControl*>(GroupBox2),
          static_cast<vcl::TControl*>(GroupBox3), static_cast<vcl::TControl*>(PaintBox1)})
        control->SetInert(covered);
}

void TForm1::ProtocolButtonClick() {
    if (!protocol_)
        return;
    // Like the info page, the log's page covers the whole measurement view.
    coverMeasurementView(true);
    protocol_->Show(CurrentPosition);
}

void TForm1::ProtocolBackButtonClick() {
    if (!protocol_)
        return;
    protocol_->Hide();
    coverMeasurementView(false);
    DrawBeam();
    UpDown1->SetFocus();
}

bool TForm1::hasExplainPage() const {
    return protocol_ && ExplainButton && ExplainPanel && ExplainText;
}

void TForm1::showExplanation() {
    if (!hasExplainPage() || explanationSeparator_ == decimalSeparator_)
        return;
    ExplainText->SetDocument(explain_text::Page(explain_text::ComputeFigures(), decimalSeparator_));
    explanationSeparator_ = decimalSeparator_;
}

void TForm1::ExplainButtonClick() {
    if (!hasExplainPage() || !protocol_->Shown())
        return;
    showExplanation();
    ExplainPanel->SetVisible(true);
    // The log's page lies beneath: none of it may be reached while the explanation covers it.
    ProtocolControls.ProtocolPanel->SetInert(true);
    ExplainText->SetFocus();
}

void TForm1::ExplainBackButtonClick() {
    if (!hasExplainPage() || !ExplainPanel->Visible())
        return;
    ExplainPanel->SetVisible(false);
    ProtocolControls.ProtocolPanel->SetInert(false);
    ExplainButton->SetFocus();
}

void TForm1::StartAsTask() {
    if (!protocol_)
        return;
    vcl::TCheckBox& box = *ProtocolControls.SelfComputeCheckBox;
    box.SetChecked(true);
    box.SetLocked(true);
    box.SetAccessibleDescription("Von der Lehrkraft festgelegt: Die Rotationsgeschwindigkeit "
                                 "bleibt ausgeblendet und wird aus der Frequenz berechnet");
    protocol_->SelfComputeCheckBoxClick();
}

void TForm1::RecordButtonClick() {
    if (!protocol_ || !HasPosition())
        return;
    protocol_->Record(CurrentPosition);
    const std::size_t rows = protocol_->Log().Size();
    window_.Announce(spoken::PositionText(CurrentPosition) + " ins Messprotokoll übernommen, " +
                     std::to_string(rows) + (rows == 1 ? " Messwert." : " Messwerte."));
}

bool TForm1::FormControlEvent(std::string_view control, input::ControlEvent event) {
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        if (binding.Control != control || binding.Event != event)
            continue;
        binding.Handler(*this);
        if (ControlEventHandled)
            ControlEventHandled(control);
        return true;
    }
    return false;
}

void TForm1::UpDown1KeyPress(char Key) {
    FormKeyDown("UpDown1", std::string(1, Key), {});
}

bool TForm1::FormKeyDown(std::string_view control, std::string_view key,
                         input::KeyModifiers modifiers) {
    if (control == "UpDown1") {
        if (const auto step = input::ArrowKeyStep(key, modifiers)) {
            UpDown1->StepOnce(*step);
            return true;
        }
    }
    switch (input::KeyActionFor(control, key, modifiers)) {
    case input::KeyAction::Record:
        RecordButtonClick();
        return true;
    case input::KeyAction::DeleteRow:
        if (protocol_)
            protocol_->DeleteRowButtonClick();
        return true;
    case input::KeyAction::LeavePage:
        FormEscapeKey();
        return true;
    case input::KeyAction::None:
        break;
    }
    return false;
}

void TForm1::FormCloseQuery(bool& CanClose) {
    CanClose = !WouldAskBeforeClosing();
    if (CanClose)
        return;
    services_.Dialogs->Ask(UnsavedRowsQuestion("dem Beenden"), [this](int answer) {
        if (answer == SaveFirst) {
            // A failed or cancelled save keeps it open. A download that the browser has not
            // confirmed leaves the rows unsaved, yet it ends too: the store keeps them.
            protocol_->SaveCsv([this](bool saved) {
                if (!saved)
                    return;
                closeApproved_ = true;
                closeWindow();
            });
        } else if (answer == Discard) {
            closeApproved_ = true;
            protocol_->DiscardStoredLog();
            closeWindow();
        }
    });
}

bool TForm1::WouldAskBeforeClosing() const {
    return !closeApproved_ && HasUnexportedRows() && services_.Dialogs != nullptr;
}

bool TForm1::WindowClosing() {
    decidingClose_ = true;
    closeAgreed_ = false;
    bool canClose = true;
    FormCloseQuery(canClose);
    decidingClose_ = false;
    return canClose || closeAgreed_;
}

void TForm1::closeWindow() {
    if (decidingClose_)
        closeAgreed_ = true;
    else
        window_.Close();
}

void TForm1::OfferStoredLog() {
    if (protocol_)
        protocol_->OfferStoredLog();
}

void TForm1::SetProtocolServices(const TProtocolServices& services) {
    services_ = services;
    if (protocol_)
        protocol_->SetServices(services);
}

bool TForm1::HasUnexportedRows() const {
    return protocol_ && protocol_->HasUnexportedRows();
}

void TForm1::showVelocityText() {
    if (!HasPosition())
        return;
    const auto texts = model::FormatObservedQuantities(
        model::ComputeObservedQuantities(CurrentPosition), decimalSeparator_);
    Edit3->SetText(velocityText(texts));
}

std::string TForm1::velocityText(const model::ObservedTexts& texts) const {
    return velocityHidden() ? std::string(input::HiddenVelocityText) : texts.Velocity;
}

bool TForm1::velocityHidden() const {
    return protocol_ && protocol_->VelocityHidden();
}

void TForm1::DrawBeam() {
    if (!HasPosition())
        return;
    PaintBox1->Refresh();
    overlay::DrawBeamAt(PaintBox1->Canvas(), model::RotationTable[CurrentPosition].AngleArcmin);
}

void TForm1::DrawSpectrum() {
    // Before the first update (a tick while the window is still minimised) there is nothing to
    // draw for.
    if (!HasPosition())
        return;
    PaintBox2->Refresh();
    overlay::DrawTraceOf(
        PaintBox2->Canvas(),
        model::GenerateSpectrum(model::RotationTable[CurrentPosition].VelocityKms, noise_));
}

bool TForm1::HasPosition() const {
    return CurrentPosition >= model::FirstPosition && CurrentPosition <= model::LastPosition;
}

void TForm1::WindowShown() {
    if (activated_)
        return;
    activated_ = true;
    FormActivate();
}

void TForm1::SetDecimalSeparator(const std::string& separator) {
    decimalSeparator_ = separator.empty() ? std::string(".") : separator;
    if (hasExplainPage() && ExplainPanel->Visible())
        showExplanation();
    if (protocol_)
        protocol_->SetDecimalSeparator(decimalSeparator_);
}
