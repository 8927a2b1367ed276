// The form over fake controls, shown as at start-up: position 18, the log empty and its page
// hidden.
#pragma once

#include "form_fakes.h"

#include "model/spectrum.h"
#include "ui/form/Unit1.h"

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        fakes::Focused = nullptr;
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
        TForm1Controls controls;
        controls.UpDown1 = &upDown;
        controls.Edit1 = &edit1;
        controls.Edit2 = &edit2;
        controls.Edit3 = &edit3;
        controls.Edit4 = &edit4;
        controls.PaintBox1 = &paintBox1;
        controls.PaintBox2 = &paintBox2;
        controls.Panel3 = &panel3;
        controls.Button1 = &button1;
        controls.Button2 = &button2;
        controls.Button3 = &button3;
        controls.GroupBox1 = &groupBox1;
        controls.GroupBox2 = &groupBox2;
        controls.GroupBox3 = &groupBox3;
        controls.Image4 = &image4;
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

    fakes::UpDown upDown;
    fakes::Edit edit1, edit2, edit3, edit4;
    fakes::PaintBox paintBox1{800, 720};
    fakes::PaintBox paintBox2{210, 130};
    fakes::Control<vcl::TPanel> panel3;
    fakes::Button button1, button2, button3;
    fakes::Control<vcl::TGroupBox> groupBox1, groupBox2, groupBox3;
    fakes::Image image4;
    fakes::Control<vcl::TPanel> protocolPanel;
    fakes::LogTable logTable;
    fakes::CheckBox keplerCheckBox;
    fakes::CheckBox selfComputeCheckBox;
    fakes::PaintBox chartPaintBox{537, 480};
    fakes::Button explainButton;
    fakes::Control<vcl::TPanel> explainPanel;
    fakes::RichText explainText;
    fakes::Button checkButton;
    fakes::CheckBox massChartCheckBox;
    fakes::Window window;
    fakes::Dialogs dialogs;
    fakes::Writer writer;
    fakes::Clipboard clipboard;
    fakes::PngEncoder pngEncoder;
    fakes::Store store;
    fakes::Printer printer;
    std::unique_ptr<TForm1> form;
};
