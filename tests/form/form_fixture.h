// The form over fake controls, shown as at start-up: position 18, the log empty and its page
// hidden.
#pragma once

#include "form_fakes.h"

#include "model/spectrum.h"
#include "ui/form/Unit1.h"

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test, protected fakes::FormView {
protected:
    void SetUp() override {
        panel3.SetVisible(false);
        protocolPanel.SetVisible(false);
        explainPanel.SetVisible(false);
        massModelPanel.SetVisible(false);
        form = std::make_unique<TForm1>(fakes::BindByName(board), window);
        window.form = form.get();
        upDown.onClick = [this](vcl::TUDBtnType /*button*/) {
            form->UpDown1Click(upDown.position);
        };
        // A slider moved by the user reaches the form as the editions deliver it, with its step.
        const auto deliver = [this](fakes::TrackBar& bar, const char* name) {
            bar.onChange = [this, name, &bar] {
                form->FormControlEvent(name, input::ControlEvent::Change, bar.position);
            };
        };
        deliver(massToLightTrackBar, "MassToLightTrackBar");
        deliver(coreRadiusTrackBar, "CoreRadiusTrackBar");
        deliver(asymptoticSpeedTrackBar, "AsymptoticSpeedTrackBar");
        form->SetProtocolServices({.Dialogs = &dialogs,
                                   .Writer = &writer,
                                   .Clipboard = &clipboard,
                                   .PngEncoder = &pngEncoder,
                                   .Store = &store,
                                   .Printer = &printer});
        form->WindowShown();
    }

    // The telescope's event with the position it reached.
    void stepTo(int position) { form->UpDown1Click(position); }

    void record(int position) {
        stepTo(position);
        form->RecordButtonClick();
    }

    [[nodiscard]] ProtocolPage& page() { return form->Protocol(); }

    fakes::Window window;
    fakes::Dialogs dialogs;
    fakes::Writer writer;
    fakes::Clipboard clipboard;
    fakes::PngEncoder pngEncoder;
    fakes::Store store;
    fakes::Printer printer;
    std::unique_ptr<TForm1> form;
};
