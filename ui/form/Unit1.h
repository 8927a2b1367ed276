#pragma once

#include "model/observed_quantities.h"
#include "model/spectrum.h"
#include "ui/form/CloseDecision.h"
#include "ui/form/Controls.h"
#include "ui/form/FormControls.h"
#include "ui/form/FormState.h"
#include "ui/form/InputRules.h"
#include "ui/form/pages/MassModelPage.h"
#include "ui/form/pages/ProtocolPage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The main form's behaviour: its handlers drive the measurement model and the two drawings.
// Both editions run this one implementation over their own controls.
class TForm1 : private TForm1Controls {
public:
    TForm1(const TForm1Controls& controls, vcl::TWindow& window);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void FormCreate();
    void FormActivate();
    // A step of the telescope's up-down: its event carries the new position.
    void UpDown1Click(int Position);
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Escape does on the info page what "Zurück" does, and nothing elsewhere.
    void FormEscapeKey();
    // The edition calls this when it has drawn the form at a new size: the paint boxes start
    // blank then, and the beam is drawn again at once (the spectrum follows with the next tick).
    void FormResize();
    // "Protokoll" opens the log's page, its "Zurück" closes it; "Messwert übernehmen", or the
    // key M on the telescope control, records the current position.
    void ProtocolButtonClick();
    void ProtocolBackButtonClick();
    void RecordButtonClick();
    // "Was zeigt die Kurve?" on the log's page opens the page that explains the chart; its
    // "Zurück" returns to the log's page.
    void ExplainButtonClick();
    void ExplainBackButtonClick();
    // "Massenmodell" on the log's page opens the mass model, while the program's velocities may
    // be shown; its "Zurück" returns to the log's page.
    void MassModelButtonClick();
    void MassModelBackButtonClick();
    // A task for the class: the students compute the velocity themselves, and the box that
    // would show it stays locked. The edition calls this before the form is first shown.
    void StartAsTask();
    // Started by the teacher: printing offers the key to the task.
    void StartAsTeacher();
    // The event of one of the input table's controls, as the edition's control raised it: runs
    // the table's handler. False for a control or event that the table does not name.
    // `value` is what the user left the control at: a box's state, a slider's step, a text.
    bool FormControlEvent(std::string_view control, input::ControlEvent event,
                          const input::EventValue& value = {});

    // A key pressed on the named control ("" where no control of the table has the focus), as
    // the input table says; false where the key does nothing here, so the edition passes it on.
    bool FormKeyDown(std::string_view control, std::string_view key, input::KeyModifiers modifiers);
    // The edition asks this whenever its window is about to close, by its close button, by
    // "Ende" or by Close(), and obeys: close now, stay open while a question (`questionOpen`) is
    // waiting for its answer, or stay open and call FormCloseQuery, outside the close request.
    [[nodiscard]] pages::CloseDecision CloseRequested(bool questionOpen) const;
    // Asks whether to save the measurements that no file holds yet; an answer to end the program
    // closes the window through TWindow::Close(), which then closes at once.
    void FormCloseQuery();

    void DrawBeam();
    void DrawSpectrum();

    // The edition calls this whenever its window becomes visible and not minimised; only the
    // first call runs FormActivate, once in the life of the form.
    void WindowShown();

    // What the form shows: the open page, the position, the selection, the mode, the sliders.
    [[nodiscard]] const pages::FormState& State() const { return state_; }
    [[nodiscard]] ProtocolPage& Protocol() { return *protocol_; }
    [[nodiscard]] MassModelPage& MassModel() { return *massModel_; }
    void SetProtocolServices(const TProtocolServices& services);
    // After the first frame: offers the log that the last run left unsaved in the store.
    void OfferStoredLog();
    // Whether closing now would lose recorded measurements; a browser warns before leaving then,
    // and a desktop session's end asks.
    [[nodiscard]] bool HasUnexportedRows() const;

    // The user's locale names its decimal separator: every number shown is written with it.
    void SetDecimalSeparator(const std::string& separator);

private:
    // Whether the first update has run: the timer's drawing needs a position.
    [[nodiscard]] bool HasPosition() const;
    // Shows `page` and nothing else: the pages beneath it are covered (inert), the rest hidden.
    void showPage(pages::Page page);
    // The info page covers the measurement view: none of it may be reached while it is shown.
    void coverMeasurementView(bool covered);
    // Names the new state to screen readers after an update.
    void describeState(const model::ObservedQuantities& quantities,
                       const model::ObservedTexts& texts);
    void showVelocityText();
    // The velocity reading as Edit3 shows it: hidden while the students compute it themselves.
    [[nodiscard]] std::string velocityText(const model::ObservedTexts& texts) const;
    // Sets the explanation's text from the log and the mode, its numbers with the current
    // separator. The text is made when the page opens: a page nobody opens costs nothing.
    void showExplanation();

    pages::FormState state_;
    vcl::TWindow& window_;
    bool activated_ = false;
    std::unique_ptr<ProtocolPage> protocol_;
    std::unique_ptr<MassModelPage> massModel_;
    TProtocolServices services_;
    // The user answered the closing question to end: saved, or chose to drop the rows.
    bool closeApproved_ = false;
    // "Messwert übernehmen" shows the confirmation of the last recording.
    bool recordConfirmed_ = false;
};
