// What the form shows at the moment: the open page, the telescope's position, the table's
// selection, the sliders' values and how the log's page shows the log. The form owns the one
// instance; an event carries its new value in, the widgets show it and never hold it, and the
// readings, the table, the exports, the chart, the store and the closing question are all
// computed from it (LogPageViews.h, CloseDecision.h).
#pragma once

#include "model/galaxy.h"
#include "model/mass_model.h"
#include "model/spectrum.h"

#include <string>

namespace pages {

enum class Page {
    Measurement, // the telescope, the sky and the spectrum
    Info,        // "Info": the method, over the measurement view
    Log,         // "Protokoll": the measurement log, over the measurement view
    Explanation, // "Was zeigt die Kurve?", over the log's page
    MassModel,   // "Massenmodell": the measured curve against gas, stars and a halo, over the log
};

// The log's page's mode.
struct LogMode {
    // "v selbst berechnen": the students compute the velocity from the frequency themselves.
    bool VelocityHidden = false;
    // A task for the class: the teacher fixed VelocityHidden, and the box cannot change it.
    bool Locked = false;
    // Every recorded row has had its own value judged by "Prüfen"; kept by the log's page.
    bool EveryRowChecked = false;
    // "Kepler-Erwartung": the chart adds the curve without mass beyond r0.
    bool Kepler = false;
    // "Masse M(r) zeigen": the chart shows the enclosed mass instead of the speed.
    bool MassView = false;

    // Whether the program's velocities may be shown: never in the students' mode, where "Prüfen"
    // gives verdicts, not answers.
    [[nodiscard]] constexpr bool VelocityShown() const { return !VelocityHidden; }
};

// The mass model's page: what the students set, and which curves its chart shows.
struct MassModelView {
    model::MassModelParameters Parameters;
    bool Published = true;
    bool Own = true;
    bool Gas = true;
    bool Stars = true;
    bool Visible = true;
    bool Halo = true;
    bool Sum = true;
    // The page has been opened: the printed log sheet then carries the model too.
    bool Used = false;
};

struct FormState {
    Page OpenPage = Page::Measurement;
    // The galaxy the telescope measures: NGC 3198 at every start.
    const model::Galaxy* Galaxy = &model::StartGalaxy();
    // The telescope's position, 1..57 once the first update has run; 0 before it (a window
    // started minimised is activated only when it is first shown, while the timer already runs).
    int Position = 0;
    // The receiver's noise: every spectrum, by a step or by the timer, continues its one sequence.
    model::RandomGenerator Noise{};
    // The separator of every number the form writes: one character of the user's locale.
    std::string DecimalSeparator = ".";
    // The log's table's selected row, -1 for none.
    int SelectedRow = -1;
    LogMode Mode;
    // The row of the log's table whose refused value has its message showing, or -1.
    int CellMessageRow = -1;
    MassModelView MassModel;

    [[nodiscard]] bool HasPosition() const { return Position > 0; }
    // The log's page is on screen, alone or beneath the explanation.
    [[nodiscard]] constexpr bool LogPageShown() const {
        return OpenPage == Page::Log || OpenPage == Page::Explanation ||
               OpenPage == Page::MassModel;
    }
    // The mass model compares with the published curve, which is close to the program's
    // velocities: in the students' mode it is offered only once every row has been checked.
    [[nodiscard]] constexpr bool MassModelOffered() const {
        return Mode.VelocityShown() || Mode.EveryRowChecked;
    }
};

} // namespace pages
