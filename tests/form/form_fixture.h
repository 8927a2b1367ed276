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

    // Declared first: every control below reports to it.
    fakes::Board board;
    fakes::UpDown upDown{board, "UpDown1"};
    fakes::Edit edit1{board, "Edit1"};
    fakes::Edit edit2{board, "Edit2"};
    fakes::Edit edit3{board, "Edit3"};
    fakes::Edit edit4{board, "Edit4"};
    fakes::PaintBox paintBox1{board, "PaintBox1", 800, 720};
    fakes::PaintBox paintBox2{board, "PaintBox2", 210, 130};
    fakes::Control<vcl::TPanel> panel3{board, "Panel3"};
    fakes::Button button1{board, "Button1"};
    fakes::Button button2{board, "Button2"};
    fakes::Button button3{board, "Button3"};
    fakes::Control<vcl::TGroupBox> groupBox1{board, "GroupBox1"};
    fakes::Control<vcl::TGroupBox> groupBox2{board, "GroupBox2"};
    fakes::Control<vcl::TGroupBox> groupBox3{board, "GroupBox3"};
    fakes::Image image4{board, "Image4"};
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
