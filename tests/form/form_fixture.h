// The form over fake controls, shown as at start-up: position 18, the log empty and its page
// hidden.
#pragma once

#include "form_fakes.h"

#include "model/spectrum.h"
#include "ui/form/Unit1.h"

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test, protected fakes::MeasurementView {
protected:
    void SetUp() override {
        panel3.SetVisible(false);
        protocolPanel.SetVisible(false);
        explainPanel.SetVisible(false);
        form = std::make_unique<TForm1>(boundControls(), window);
        window.form = form.get();
        upDown.onClick = [this](vcl::TUDBtnType button) { form->UpDown1Click(&upDown, button); };
        form->SetProtocolServices({&dialogs, &writer, &clipboard, &pngEncoder, &store, &printer});
        form->WindowShown();
    }

    // The controls the edition binds: all of them, the log's page included.
    virtual TForm1Controls boundControls() {
        TForm1Controls controls = MeasurementControls();
        controls.ProtocolControls = {&protocolPanel,       &logTable,      &keplerCheckBox,
                                     &selfComputeCheckBox, &chartPaintBox, &checkButton,
                                     &massChartCheckBox};
        controls.ExplainButton = &explainButton;
        controls.ExplainPanel = &explainPanel;
        controls.ExplainText = &explainText;
        return controls;
    }

    void stepTo(int position) {
        upDown.position = position;
        form->UpDown1Click(&upDown, vcl::btNext);
    }

    void record(int position) {
        stepTo(position);
        form->RecordButtonClick();
    }

    [[nodiscard]] ProtocolPage& page() { return *form->Protocol(); }

    fakes::Control<vcl::TPanel> protocolPanel{board, "ProtocolPanel"};
    fakes::LogTable logTable{board, "LogTable"};
    fakes::CheckBox keplerCheckBox{board, "KeplerCheckBox"};
    fakes::CheckBox selfComputeCheckBox{board, "SelfComputeCheckBox"};
    fakes::PaintBox chartPaintBox{board, "ChartPaintBox", 537, 480};
    fakes::Button explainButton{board, "ExplainButton"};
    fakes::Control<vcl::TPanel> explainPanel{board, "ExplainPanel"};
    fakes::RichText explainText{board, "ExplainText"};
    fakes::Button checkButton{board, "CheckButton"};
    fakes::CheckBox massChartCheckBox{board, "MassChartCheckBox"};
    fakes::Window window{board, "Form1"};
    fakes::Dialogs dialogs;
    fakes::Writer writer;
    fakes::Clipboard clipboard;
    fakes::PngEncoder pngEncoder;
    fakes::Store store;
    fakes::Printer printer;
    std::unique_ptr<TForm1> form;
};
