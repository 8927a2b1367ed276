#include "ui/web/WebMainWindow.h"

#include "ui/form/FormZoom.h"
#include "ui/form/InputRules.h"
#include "ui/web/PageEventType.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// Whether Intl takes the tag; it throws on any other, and only JavaScript can catch that.
EM_JS(int, isLanguageTag, (const char* tag), {
    try {
        Intl.getCanonicalLocales(UTF8ToString(tag));
        return 1;
    } catch (error) {
        return 0;
    }
});

// Raises `type` on the document once the next frame has been painted.
// clang-format off
EM_JS(void, afterNextFrame, (const char* type), {
    const name = UTF8ToString(type);
    requestAnimationFrame(() => setTimeout(() => document.dispatchEvent(new CustomEvent(name)), 0));
});
// clang-format on

namespace web {

using emscripten::val;

namespace {

constexpr const char* OfferStoredLogEvent = "rotationskurve-offer";

} // namespace

namespace {

std::string stringOr(const val& value, const std::string& fallback) {
    return value.isString() ? value.as<std::string>() : fallback;
}

input::KeyModifiers modifiersOf(const val& event) {
    return {event["altKey"].as<bool>(), event["ctrlKey"].as<bool>(), event["metaKey"].as<bool>(),
            event["shiftKey"].as<bool>()};
}

} // namespace

WebMainWindow::WebMainWindow()
    : document_(val::global("document")), formElement_(ElementById("Form1")),
      edit1_(ElementById("Edit1")), edit2_(ElementById("Edit2")), edit3_(ElementById("Edit3")),
      edit4_(ElementById("Edit4")), upDown1_(ElementById("UpDown1")),
      paintBox1_(ElementById("PaintBox1")), paintBox2_(ElementById("PaintBox2")),
      panel3_(ElementById("Panel3")), button1_(ElementById("Button1")),
      button2_(ElementById("Button2")), button3_(ElementById("Button3")),
      groupBox1_(ElementById("GroupBox1")), groupBox2_(ElementById("GroupBox2")),
      groupBox3_(ElementById("GroupBox3")), image4_(ElementById("Image4")),
      protocolPanel_(ElementById("ProtocolPanel")), logTable_(ElementById("LogTable")),
      keplerCheckBox_(ElementById("KeplerCheckBox")),
      selfComputeCheckBox_(ElementById("SelfComputeCheckBox")),
      checkButton_(ElementById("CheckButton")),
      massChartCheckBox_(ElementById("MassChartCheckBox")),
      chartPaintBox_(ElementById("ChartPaintBox")), explainButton_(ElementById("ExplainButton")),
      explainPanel_(ElementById("ExplainPanel")), explainText_(ElementById("ExplainText")),
      dialogs_(ElementById("Question")), printer_(ElementById("Worksheet")), timer1_([this] {
          form_->Timer1Timer();
          flush();
      }) {
    TForm1Controls controls;
    controls.UpDown1 = &upDown1_;
    controls.Edit1 = &edit1_;
    controls.Edit2 = &edit2_;
    controls.Edit3 = &edit3_;
    controls.Edit4 = &edit4_;
    controls.PaintBox1 = &paintBox1_;
    controls.PaintBox2 = &paintBox2_;
    controls.Panel3 = &panel3_;
    controls.Button1 = &button1_;
    controls.Button2 = &button2_;
    controls.Button3 = &button3_;
    controls.GroupBox1 = &groupBox1_;
    controls.GroupBox2 = &groupBox2_;
    controls.GroupBox3 = &groupBox3_;
    controls.Image4 = &image4_;
    controls.ProtocolControls = {&protocolPanel_,       &logTable_,      &keplerCheckBox_,
                                 &selfComputeCheckBox_, &chartPaintBox_, &checkButton_,
                                 &massChartCheckBox_};
    controls.ExplainButton = &explainButton_;
    controls.ExplainPanel = &explainPanel_;
    controls.ExplainText = &explainText_;
    chartPaintBox_.Canvas().SetSmoothPainter(&smoothPainter_);
    form_ = std::make_unique<TForm1>(controls, static_cast<vcl::TWindow&>(*this));
    form_->SetProtocolServices(
        {&dialogs_, &writer_, &clipboard_, &pngEncoder_, &logStore_, &printer_});
    if (openedAsTask())
        form_->StartAsTask();
    form_->ControlEventHandled = [this](std::string_view control) {
        ++controlEventsHandled_[std::string(control)];
    };
    upDown1_.SetClickHandler([this](vcl::TUDBtnType button) {
        form_->UpDown1Click(&upDown1_, button);
        // A held arrow steps from its own timer, outside any page event: each step's drawing
        // reaches the screen with its readings.
        flush();
    });

    const val pictures = document_.call<val>("querySelectorAll", std::string("img[data-fine-src]"));
    for (int i = 0; i < pictures["length"].as<int>(); ++i) {
        const val picture = pictures[i];
        pictures_.push_back({picture, picture["src"], picture["dataset"]["fineSrc"]});
    }

    for (const input::ControlBinding& binding : input::ControlBindings())
        listen(ElementById(std::string(binding.Control)), PageEventType(binding.Event));
    listen(logTable_.Element(), "click");
    listen(logTable_.Element(), "keydown");
    // Leaving the cell's text field keeps what was typed.
    listen(logTable_.Element(), "focusout");
    listen(dialogs_.Element(), "click");
    listen(dialogs_.Element(), "cancel");
    listen(dialogs_.Element(), "close");
    listen(upDown1_.Element(), "keydown");
    for (const vcl::TUDBtnType button : {vcl::btPrev, vcl::btNext})
        for (const char* type :
             {"pointerdown", "pointerup", "pointercancel", "pointerleave", "click", "contextmenu"})
            listen(upDown1_.Arrow(button), type);
    const val window = val::global("window");
    for (const char* type : {"resize", "languagechange", "blur", "beforeunload"})
        listen(window, type);
    // The chart's text is drawn in the page's font; once the font has arrived, again in it.
    listen(document_["fonts"], "loadingdone");
    listen(document_, "visibilitychange");
    listen(document_, WebDownloadWriter::FinishedEvent);
    listen(document_, OfferStoredLogEvent);
    // Escape leaves the info page wherever the focus is.
    listen(document_, "keydown");
    listenForResolutionChange();

    readDecimalSeparator();
    fitToPage();
    timer1_.Start(input::Timer1IntervalMs);
    // Activation runs once the page is first seen: at once, or when a tab opened in the
    // background is first brought forward.
    showWhenVisible();
}

WebMainWindow::~WebMainWindow() = default;

void WebMainWindow::listen(const val& target, const char* type) {
    target.call<void>("addEventListener", std::string(type), val::module_property("handleEvent"));
}

void WebMainWindow::listenForResolutionChange() {
    // Browser zoom and moving to another screen change the device pixel ratio; a query for the
    // current ratio reports the change once.
    const double ratio = val::global("devicePixelRatio").as<double>();
    const val query = val::global("window").call<val>(
        "matchMedia", "(resolution: " + val(ratio).call<std::string>("toString") + "dppx)");
    val options = val::object();
    options.set("once", true);
    query.call<void>("addEventListener", std::string("change"), val::module_property("handleEvent"),
                     options);
    resolutionQuery_ = query;
}

void WebMainWindow::HandleEvent(const val& event) {
    if (ended_)
        return;
    const std::string type = event["type"].as<std::string>();
    const val target = event["currentTarget"];
    const std::string id = stringOr(target["id"], "");

    if (handleControlEvent(type, id)) {
        if (!ended_)
            flush();
        return;
    }

    if (target.strictlyEquals(dialogs_.Element()))
        dialogs_.HandleEvent(event);
    else if (id == WebDialogs::OpenInputId)
        dialogs_.HandleOpenEvent(event);
    else if (type == WebDownloadWriter::FinishedEvent)
        writer_.HandleFinished(event);
    else if (type == OfferStoredLogEvent)
        form_->OfferStoredLog();
    else if (type == "click" && id == "LogTable")
        logTable_.HandleClick(event);
    else if (type == "keydown" && id == "LogTable")
        handleLogTableKey(event);
    else if (type == "focusout" && id == "LogTable")
        logTable_.HandleEditorEvent(event);
    else if (type == "beforeunload")
        handleBeforeUnload(event);
    else if (type == "loadingdone")
        form_->Protocol()->ChartPaintBoxPaint();
    else if (type == "keydown" && id == "UpDown1")
        handleUpDownKey(event);
    else if (type == "keydown" && target.strictlyEquals(document_)) {
        // With a question open, its keys are the question's.
        if (!dialogs_.Open())
            form_->FormKeyDown("", event["key"].as<std::string>(), modifiersOf(event));
    } else if (target.strictlyEquals(upDown1_.Arrow(vcl::btPrev)))
        handleArrowEvent(type, vcl::btPrev, event);
    else if (target.strictlyEquals(upDown1_.Arrow(vcl::btNext)))
        handleArrowEvent(type, vcl::btNext, event);
    else if (type == "resize")
        fitToPage();
    else if (type == "change" && target.strictlyEquals(resolutionQuery_)) {
        listenForResolutionChange();
        fitToPage();
    } else if (type == "languagechange")
        readDecimalSeparator();
    else if (type == "visibilitychange")
        showWhenVisible();
    else if (type == "blur")
        upDown1_.Release();
    if (!ended_)
        flush();
}

void WebMainWindow::handleArrowEvent(const std::string& type, vcl::TUDBtnType button,
                                     const val& event) {
    if (type == "pointerdown") {
        if (event["button"].as<int>() != 0)
            return;
        // The arrow itself never takes the focus; the control as a whole does, as on the desktop.
        event.call<void>("preventDefault");
        releaseTouchCapture(event);
        upDown1_.SetFocus();
        upDown1_.Press(button);
    } else if (type == "pointerup" || type == "pointercancel" || type == "pointerleave") {
        upDown1_.Release();
    } else if (type == "click") {
        // A pointer has stepped on its press already; a click without one comes from assistive
        // technology or from a script.
        if (event["detail"].as<int>() == 0)
            upDown1_.StepOnce(button);
    } else if (type == "contextmenu") {
        // A long touch holds the arrow; it must not open a menu.
        event.call<void>("preventDefault");
    }
}

void WebMainWindow::releaseTouchCapture(const val& event) {
    // A touch keeps its pointer captured by the arrow it began on, so the arrow would never hear
    // the finger leave; released, sliding off stops the stepping as with the mouse.
    const val arrow = event["currentTarget"];
    const val pointer = event["pointerId"];
    if (arrow.call<bool>("hasPointerCapture", pointer))
        arrow.call<void>("releasePointerCapture", pointer);
}

bool WebMainWindow::handleControlEvent(const std::string& type, const std::string& id) {
    for (const input::ControlBinding& binding : input::ControlBindings())
        if (binding.Control == id && type == PageEventType(binding.Event))
            return form_->FormControlEvent(id, binding.Event);
    return false;
}

void WebMainWindow::handleLogTableKey(const val& event) {
    if (logTable_.HandleEditorEvent(event))
        return;
    const std::string key = event["key"].as<std::string>();
    const input::KeyModifiers modifiers = modifiersOf(event);
    if (!form_->FormKeyDown("LogTable", key, modifiers) &&
        (modifiers.Alt || modifiers.Ctrl || modifiers.Meta || !logTable_.HandleKey(key)))
        return;
    event.call<void>("preventDefault");
}

void WebMainWindow::handleBeforeUnload(const val& event) {
    // The browser's own warning before leaving; it shows no text of ours.
    if (!form_->HasUnexportedRows())
        return;
    event.call<void>("preventDefault");
    val(event).set("returnValue", std::string(""));
}

void WebMainWindow::handleUpDownKey(const val& event) {
    if (form_->FormKeyDown("UpDown1", event["key"].as<std::string>(), modifiersOf(event)))
        event.call<void>("preventDefault");
}

void WebMainWindow::showWhenVisible() {
    if (document_["visibilityState"].as<std::string>() != "visible") {
        upDown1_.Release();
        return;
    }
    const bool first = !form_->HasPosition();
    form_->WindowShown();
    if (first && form_->HasPosition()) {
        flush();
        // The program has drawn: the page's start message has done its part.
        ElementById("StartMessage").call<void>("remove");
        val::global("performance").call<void>("mark", std::string("first-readings"));
        offerStoredLogAfterFrame();
    }
}

void WebMainWindow::offerStoredLogAfterFrame() {
    // The first readings' frame is painted before the question opens over it.
    afterNextFrame(OfferStoredLogEvent);
}

bool WebMainWindow::keyboardOpening(int layoutWidth, int layoutHeight) const {
    // An on-screen keyboard takes height only, and only while a field is being typed into;
    // refitting then would shrink the area under the student's finger.
    if (fittedWidth_ == 0 || layoutWidth != fittedWidth_ || layoutHeight >= fittedHeight_)
        return false;
    const val active = document_["activeElement"];
    if (active.isNull() || active.isUndefined())
        return false;
    if (active["isContentEditable"].as<bool>())
        return true;
    const std::string tag = active["tagName"].as<std::string>();
    return (tag == "INPUT" || tag == "TEXTAREA") && !active["readOnly"].as<bool>();
}

void WebMainWindow::fitToPage() {
    const val window = val::global("window");
    const double ratio = window["devicePixelRatio"].as<double>();
    // The layout viewport, its size at pinch scale 1: a pinch magnifies the fitted area and the
    // program leaves it so. innerWidth would follow the pinch in some browsers.
    const val root = document_["documentElement"];
    const int layoutWidth = root["clientWidth"].as<int>();
    const int layoutHeight = root["clientHeight"].as<int>();
    if (keyboardOpening(layoutWidth, layoutHeight))
        return;
    fittedWidth_ = layoutWidth;
    fittedHeight_ = layoutHeight;
    // The desktop's fitting arithmetic, over the page's size in device pixels: the area lands on
    // whole device pixels, so the drawings' pixels meet the screen's.
    const auto devicePixels = [ratio](int css) {
        return static_cast<int>(std::lround(css * ratio));
    };
    const int pageWidth = devicePixels(layoutWidth);
    const int pageHeight = devicePixels(layoutHeight);
    const double scale = zoom::FitScale(pageWidth, pageHeight);
    const double left = zoom::CentringOffset(pageWidth, zoom::AreaWidth, scale) / ratio;
    const double top = zoom::CentringOffset(pageHeight, zoom::AreaHeight, scale) / ratio;
    const val style = formElement_["style"];
    style.call<void>("setProperty", std::string("--scale"),
                     val(scale / ratio).call<val>("toString"));
    style.call<void>("setProperty", std::string("--left"), val(left).call<val>("toString"));
    style.call<void>("setProperty", std::string("--top"), val(top).call<val>("toString"));
    formElement_["classList"].call<void>("remove", std::string("starting"));

    // The drawings and the pictures at device pixels: the finer pictures whenever enlarged.
    const bool rescaled = scale != paintBox1_.DeviceScale();
    paintBox1_.SetDeviceScale(scale);
    paintBox2_.SetDeviceScale(scale);
    chartPaintBox_.SetDeviceScale(scale);
    // Questions grow with the form, never below their own size.
    document_["documentElement"]["style"].call<void>(
        "setProperty", std::string("--dialog-scale"),
        val(std::max(1.0, scale / ratio)).call<val>("toString"));
    for (Picture& picture : pictures_)
        picture.element.set("src", scale > 1 ? picture.fineSource : picture.normalSource);
    // A new scale starts the drawings blank: the beam comes back at once, the trace with the
    // next tick.
    if (rescaled)
        form_->FormResize();
}

void WebMainWindow::readDecimalSeparator() {
    // A language that is no valid tag ("C" from a browser under a C locale) gets the program's
    // own, German.
    const val reported = val::global("navigator")["language"];
    const val language = reported.isString() && isLanguageTag(reported.as<std::string>().c_str())
                             ? reported
                             : val("de");
    const val parts =
        val::global("Intl")["NumberFormat"].new_(language).call<val>("formatToParts", 1.5);
    std::string separator = ".";
    for (int i = 0; i < parts["length"].as<int>(); ++i)
        if (parts[i]["type"].as<std::string>() == "decimal")
            separator = parts[i]["value"].as<std::string>();
    form_->SetDecimalSeparator(separator);
}

bool WebMainWindow::openedAsTask() const {
    const val start = document_["documentElement"]["dataset"]["start"];
    return val::global("location")["hash"].as<std::string>() == "#aufgabe" ||
           (start.isString() && start.as<std::string>() == "aufgabe");
}

void WebMainWindow::Announce(const std::string& text) {
    // The live region speaks whatever text it is given, without moving the focus.
    ElementById("Readings").set("textContent", text);
}

void WebMainWindow::flush() {
    paintBox1_.Flush();
    paintBox2_.Flush();
    chartPaintBox_.Flush();
}

std::vector<double> WebMainWindow::TimeTimerTicks(int batches, int ticksPerBatch) {
    std::vector<double> times;
    if (batches <= 0 || ticksPerBatch <= 0)
        return times;
    times.reserve(static_cast<std::size_t>(batches));
    for (int batch = 0; batch < batches; ++batch) {
        const double start = emscripten_get_now();
        for (int tick = 0; tick < ticksPerBatch; ++tick) {
            form_->Timer1Timer();
            flush();
        }
        times.push_back((emscripten_get_now() - start) / ticksPerBatch);
    }
    return times;
}

void WebMainWindow::Close() {
    // As the desktop's close button: the form may keep the page open and ask first; its answer
    // then closes it, later.
    if (form_->WindowClosing())
        end();
}

void WebMainWindow::end() {
    ended_ = true;
    timer1_.Stop();
    upDown1_.Release();
    formElement_.set("hidden", true);
    val endScreen = ElementById("EndScreen");
    endScreen.set("hidden", false);
    endScreen.call<void>("focus");
    // Browsers close only windows that a script opened; elsewhere the end screen stays.
    val::global("window").call<void>("close");
}

} // namespace web
