#include "ui/web/WebMainWindow.h"

#include "ui/form/AddressOptions.h"
#include "ui/form/FormZoom.h"
#include "ui/form/InputRules.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/web/PageEventType.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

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
// Once the store has brought back what the browser's crash-proof copy holds (WebLogStore.cpp).
EM_JS(void, afterNextFrame, (const char* type), {
    const name = UTF8ToString(type);
    const ready = Module.rotationskurveStoreReady || Promise.resolve();
    requestAnimationFrame(() => ready.then(
        () => setTimeout(() => document.dispatchEvent(new CustomEvent(name)), 0)));
});

// Raises `type` on the document whenever one of the drawings changes its size on the page, as
// it does in the narrow arrangement when a page is shown or the screen turns.
EM_JS(void, reportDrawingResizes, (const char* type), {
    const name = UTF8ToString(type);
    const observer = new ResizeObserver(() => document.dispatchEvent(new CustomEvent(name)));
    for (const canvas of document.querySelectorAll("canvas")) observer.observe(canvas);
});
// clang-format on

namespace web {

using emscripten::val;

namespace {

constexpr const char* OfferStoredLogEvent = "rotationskurve-offer";
// Names the listener of the media query for the current resolution, which is made anew at
// every change.
constexpr const char* ResolutionId = "resolution";
constexpr const char* DrawingResizedEvent = "rotationskurve-drawing-resized";
// The form's normal text, in its own pixels, and the least the scaled form may show it at in CSS
// pixels; below that the page arranges the controls for the narrow screen instead. Where the
// width limits the form (an upright tablet), 12 px: the scaled form would leave most of the
// screen empty anyway. Where the height does (a laptop or projector whose browser bars take
// 60 to 110 px), 10 px: the arrangement for phones would serve it worse.
constexpr double NormalTextSize = 13.0;
constexpr double SmallestTextByWidth = 12.0;
constexpr double SmallestTextByHeight = 10.0;

} // namespace

namespace {

std::string stringOr(const val& value, const std::string& fallback) {
    return value.isString() ? value.as<std::string>() : fallback;
}

// What the user left a control at, as its event carries it into the form.
input::EventValue valueOf(input::ControlEvent event, const val& control) {
    switch (event) {
    case input::ControlEvent::Toggle:
        return control["checked"].isTrue();
    case input::ControlEvent::Change:
        return control["valueAsNumber"].as<int>();
    case input::ControlEvent::TextEdited:
        return control["value"].as<std::string>();
    case input::ControlEvent::Click:
        break;
    }
    return {};
}

input::KeyModifiers modifiersOf(const val& event) {
    return {event["altKey"].as<bool>(), event["ctrlKey"].as<bool>(), event["metaKey"].as<bool>(),
            event["shiftKey"].as<bool>()};
}

} // namespace

WebMainWindow::WebMainWindow()
    : document_(val::global("document")), formElement_(ElementById("Form1")),
      upDown1_(controls_.Get<WebUpDown>("UpDown1")),
      logTable_(controls_.Get<WebLogTable>("LogTable")),
      paintBox1_(controls_.Get<WebPaintBox>("PaintBox1")),
      paintBox2_(controls_.Get<WebPaintBox>("PaintBox2")),
      chartPaintBox_(controls_.Get<WebPaintBox>("ChartPaintBox")),
      massChartPaintBox_(controls_.Get<WebPaintBox>("MassChartPaintBox")),
      dialogs_(ElementById("Question")), printer_(ElementById("Worksheet")), timer1_([this] {
          form_->Timer1Timer();
          flush();
      }) {
    chartPaintBox_.DrawSmoothly();
    massChartPaintBox_.DrawSmoothly();
    form_ = std::make_unique<TForm1>(controls_.Controls(), static_cast<vcl::TWindow&>(*this));
    form_->SetProtocolServices({.Dialogs = &dialogs_,
                                .Writer = &writer_,
                                .Clipboard = &clipboard_,
                                .PngEncoder = &pngEncoder_,
                                .Store = &logStore_,
                                .Printer = &printer_});
    if (openedAsTask())
        form_->StartAsTask();
    if (ParseAddressOptions(val::global("location")["hash"].as<std::string>()).Teacher)
        form_->StartAsTeacher();
    upDown1_.SetClickHandler([this](vcl::TUDBtnType /*button*/) {
        form_->UpDown1Click(upDown1_.Position());
        // A held arrow steps from its own timer, outside any page event: each step's drawing
        // reaches the screen with its readings.
        flush();
    });

    const val pictures = document_.call<val>("querySelectorAll", std::string("img[data-fine-src]"));
    for (int i = 0; i < pictures["length"].as<int>(); ++i) {
        const val picture = pictures[i];
        pictures_.push_back({picture, picture["src"], picture["dataset"]["fineSrc"]});
    }

    // On a touch screen alone the hint about the key M waits until a keyboard is used.
    if (!val::global("window")
             .call<val>("matchMedia", std::string("(any-pointer: fine)"))["matches"]
             .as<bool>()) {
        ElementById("HintLabel").set("hidden", true);
        keyHintWaiting_ = true;
    }
    listenToPage();
    readDecimalSeparator();
    fitToPage();
    timer1_.Start(input::Timer1IntervalMs);
    // Activation runs once the page is first seen: at once, or when a tab opened in the
    // background is first brought forward.
    showWhenVisible();
}

WebMainWindow::~WebMainWindow() = default;

void WebMainWindow::listenToPage() {
    // The form's input table: each control's event runs its handler.
    for (const input::ControlBinding& binding : input::ControlBindings())
        on(ElementById(std::string(binding.Control)), PageEventType(binding.Event),
           [this, binding](const val& event) {
               form_->FormControlEvent(binding.Control, binding.Event,
                                       valueOf(binding.Event, event["target"]));
           });
    for (const input::ControlBinding& binding : input::ControlBindings())
        if (binding.Event == input::ControlEvent::Change) {
            on(ElementById(std::string(binding.Control)), "keydown",
               [this, binding](const val& event) { handleSliderPageKey(binding.Control, event); });
            // A slider touched takes the focus, as one clicked does, so its keys and its spoken
            // value follow the finger; touch browsers leave the focus where it was.
            on(ElementById(std::string(binding.Control)), "pointerdown",
               [](const val& event) { event["currentTarget"].call<void>("focus"); });
        }

    const val table = logTable_.Element();
    on(table, "click", [this](const val& event) { logTable_.HandleClick(event); });
    // The cell's sign key keeps the focus in the cell's field.
    for (const char* type : {"pointerdown", "mousedown"})
        on(table, type, [this](const val& event) { logTable_.HandlePointerDown(event); });
    on(table, "keydown", [this](const val& event) { handleLogTableKey(event); });
    // Leaving the cell's text field keeps what was typed.
    on(table, "focusout", [this](const val& event) { logTable_.HandleEditorEvent(event); });
    for (const char* type : {"click", "cancel", "close"})
        on(dialogs_.Element(), type, [this](const val& event) { dialogs_.HandleEvent(event); });
    // The file picker's input is made by the dialogs when first needed; they listen to it.
    for (const char* type : WebDialogs::OpenInputEvents)
        onId(WebDialogs::OpenInputId, type,
             [this](const val& event) { dialogs_.HandleOpenEvent(event); });

    on(upDown1_.Element(), "keydown", [this](const val& event) { handleUpDownKey(event); });
    // Keys that the input table gives to another control reach the form from that control.
    std::set<std::string_view> keyed = {"", "UpDown1", "LogTable"};
    for (const input::KeyBinding& key : input::KeyBindings())
        if (keyed.insert(key.Control).second)
            on(ElementById(std::string(key.Control)), "keydown",
               [this, control = key.Control](const val& event) {
                   if (form_->FormKeyDown(control, event["key"].as<std::string>(),
                                          modifiersOf(event)))
                       event.call<void>("preventDefault");
               });
    for (const vcl::TUDBtnType button : {vcl::btPrev, vcl::btNext})
        for (const char* type :
             {"pointerdown", "pointerup", "pointercancel", "pointerleave", "click", "contextmenu"})
            on(upDown1_.Arrow(button), type,
               [this, button, kind = std::string(type)](const val& event) {
                   handleArrowEvent(kind, button, event);
               });

    const val window = val::global("window");
    on(window, "resize", [this](const val&) { fitToPage(); });
    on(document_, DrawingResizedEvent, [this](const val&) { fitToPage(); });
    reportDrawingResizes(DrawingResizedEvent);
    // A second finger anywhere makes a pinch of a press that began on an arrow.
    on(document_, "pointerdown", [this](const val& event) {
        if (!event["isPrimary"].as<bool>())
            upDown1_.Release();
    });
    on(window, "languagechange", [this](const val&) { readDecimalSeparator(); });
    on(window, "blur", [this](const val&) { upDown1_.Release(); });
    on(window, "beforeunload", [this](const val& event) { handleBeforeUnload(event); });
    // The chart's text is drawn in the page's font; once the font has arrived, again in it.
    on(document_["fonts"], "loadingdone", [this](const val&) { form_->FormResize(); });
    on(document_, "visibilitychange", [this](const val&) { showWhenVisible(); });
    on(document_, WebDownloadWriter::FinishedEvent,
       [this](const val& event) { writer_.HandleFinished(event); });
    on(document_, OfferStoredLogEvent, [this](const val&) { form_->OfferStoredLog(); });
    // The keys of the whole window (Escape) wherever the focus is; with a question open, its
    // keys are the question's.
    on(document_, "keydown", [this](const val& event) {
        const std::string key = event["key"].as<std::string>();
        // A physical keyboard: an on-screen one names no key while it composes.
        if (keyHintWaiting_ && key != "Unidentified" && !event["isComposing"].as<bool>()) {
            ElementById("HintLabel").set("hidden", false);
            keyHintWaiting_ = false;
        }
        if (!dialogs_.Open())
            form_->FormKeyDown("", key, modifiersOf(event));
    });
    listenForResolutionChange();
}

void WebMainWindow::on(const val& target, const std::string& type, Handler handler) {
    target.call<void>("addEventListener", type, val::module_property("handleEvent"));
    listeners_.push_back({target, {}, type, std::move(handler)});
}

void WebMainWindow::onId(const std::string& id, const std::string& type, Handler handler) {
    listeners_.push_back({val::null(), id, type, std::move(handler)});
}

void WebMainWindow::listenForResolutionChange() {
    // Browser zoom and moving to another screen change the device pixel ratio; a query for the
    // current ratio reports the change once, and then a query for the new ratio listens.
    const double ratio = val::global("devicePixelRatio").as<double>();
    const val query = val::global("window").call<val>(
        "matchMedia", "(resolution: " + val(ratio).call<std::string>("toString") + "dppx)");
    val options = val::object();
    options.set("once", true);
    query.call<void>("addEventListener", std::string("change"), val::module_property("handleEvent"),
                     options);
    std::erase_if(listeners_, [](const Listener& listener) {
        return listener.type == "change" && listener.id == ResolutionId;
    });
    listeners_.push_back({query, ResolutionId, "change", [this](const val&) {
                              listenForResolutionChange();
                              fitToPage();
                          }});
}

void WebMainWindow::HandleEvent(const val& event) {
    if (ended_)
        return;
    const std::string type = event["type"].as<std::string>();
    const val target = event["currentTarget"];
    const std::string id = stringOr(target["id"], "");
    for (const Listener& listener : listeners_) {
        if (listener.type != type)
            continue;
        const bool byTarget = !listener.target.isNull() && listener.target.strictlyEquals(target);
        const bool byId = listener.target.isNull() && !listener.id.empty() && listener.id == id;
        if (!byTarget && !byId)
            continue;
        // A copy: the handler may change the list (a new resolution query).
        const Handler handler = listener.handler;
        handler(event);
        break;
    }
    if (!ended_)
        flush();
}

void WebMainWindow::handleArrowEvent(const std::string& type, vcl::TUDBtnType button,
                                     const val& event) {
    if (type == "pointerdown") {
        // Only a single finger steps; a second one starts a pinch.
        if (event["button"].as<int>() != 0 || !event["isPrimary"].as<bool>()) {
            upDown1_.Release();
            return;
        }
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

void WebMainWindow::handleSliderPageKey(std::string_view control, const val& event) {
    const std::string key = event["key"].as<std::string>();
    if (key != "PageUp" && key != "PageDown")
        return;
    // Browsers move a tenth of the range; the form's sliders move their own page of steps.
    event.call<void>("preventDefault");
    const val slider = event["currentTarget"];
    const int steps =
        std::stoi(slider.call<std::string>("getAttribute", std::string("data-page-size")));
    slider.call<void>(key == "PageUp" ? "stepUp" : "stepDown", steps);
    form_->FormControlEvent(control, input::ControlEvent::Change,
                            valueOf(input::ControlEvent::Change, slider));
}

void WebMainWindow::releaseTouchCapture(const val& event) {
    // A touch keeps its pointer captured by the arrow it began on, so the arrow would never hear
    // the finger leave; released, sliding off stops the stepping as with the mouse.
    const val arrow = event["currentTarget"];
    const val pointer = event["pointerId"];
    if (arrow.call<bool>("hasPointerCapture", pointer))
        arrow.call<void>("releasePointerCapture", pointer);
}

void WebMainWindow::handleLogTableKey(const val& event) {
    if (logTable_.HandleEditorEvent(event))
        return;
    const std::string key = event["key"].as<std::string>();
    const input::KeyModifiers modifiers = modifiersOf(event);
    if (!form_->FormKeyDown("LogTable", key, modifiers) && !logTable_.HandleKey(key, modifiers))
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
    const bool first = !form_->State().HasPosition();
    form_->WindowShown();
    if (first && form_->State().HasPosition()) {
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
    // Which arrangement: by the whole width, since the narrow one's classic scroll bar (on a
    // desktop) takes width that the fitted area would have; at pinch scale 1 only, where
    // innerWidth is the layout viewport's.
    const val visual = window["visualViewport"];
    const bool pinched = !visual.isUndefined() && visual["scale"].as<double>() != 1.0;
    const int wholeWidth =
        pinched ? layoutWidth : std::max(layoutWidth, window["innerWidth"].as<int>());
    const double fittedText = zoom::FitScale(devicePixels(wholeWidth), devicePixels(layoutHeight)) /
                              ratio * NormalTextSize;
    const double textByWidth = static_cast<double>(wholeWidth) / zoom::AreaWidth * NormalTextSize;
    const bool narrow = fittedText < SmallestTextByHeight || textByWidth < SmallestTextByWidth;
    root["classList"].call<void>("toggle", std::string("narrow"), narrow);
    // Measured again: leaving the arrangement takes its scroll bar away.
    const int pageWidth = devicePixels(root["clientWidth"].as<int>());
    const int pageHeight = devicePixels(root["clientHeight"].as<int>());
    const double scale = zoom::FitScale(pageWidth, pageHeight);
    const double left =
        narrow ? 0 : zoom::CentringOffset(pageWidth, zoom::AreaWidth, scale) / ratio;
    const double top =
        narrow ? 0 : zoom::CentringOffset(pageHeight, zoom::AreaHeight, scale) / ratio;
    const val style = formElement_["style"];
    style.call<void>("setProperty", std::string("--scale"),
                     val(narrow ? 1.0 : scale / ratio).call<val>("toString"));
    style.call<void>("setProperty", std::string("--left"), val(left).call<val>("toString"));
    style.call<void>("setProperty", std::string("--top"), val(top).call<val>("toString"));
    formElement_["classList"].call<void>("remove", std::string("starting"));

    // The drawings and the pictures at device pixels: the finer pictures whenever enlarged.
    bool rescaled = false;
    if (narrow) {
        rescaled = fitDrawingsToTheirRoom(ratio);
    } else {
        for (WebPaintBox* box : {&paintBox1_, &paintBox2_, &chartPaintBox_, &massChartPaintBox_})
            rescaled =
                box->SetLogicalSize(box->DesignWidth(), box->DesignHeight(), scale) || rescaled;
    }
    // Questions grow with the form, never below their own size.
    document_["documentElement"]["style"].call<void>(
        "setProperty", std::string("--dialog-scale"),
        val(std::max(1.0, narrow ? 1.0 : scale / ratio)).call<val>("toString"));
    // The narrow arrangement shows the pictures at sizes of its own, mostly enlarged on the
    // screen's device pixels.
    for (Picture& picture : pictures_)
        picture.element.set("src", narrow || scale > 1 ? picture.fineSource : picture.normalSource);
    // A new scale starts the drawings blank: the beam comes back at once, the trace with the
    // next tick.
    if (rescaled)
        form_->FormResize();
}

bool WebMainWindow::fitDrawingsToTheirRoom(double ratio) {
    bool resized = false;
    // The sky and the spectrum keep their drawing and scale it to the width they are given.
    for (WebPaintBox* box : {&paintBox1_, &paintBox2_}) {
        const int shown = box->Element()["clientWidth"].as<int>();
        // A drawing on a page not shown keeps what it has until it is shown.
        if (shown > 0)
            resized = box->SetLogicalSize(box->DesignWidth(), box->DesignHeight(),
                                          ratio * shown / box->DesignWidth()) ||
                      resized;
    }
    // The charts lay themselves out anew for the width, their text at its own size.
    for (WebPaintBox* chart : {&chartPaintBox_, &massChartPaintBox_}) {
        const int shown = chart->Element()["clientWidth"].as<int>();
        if (shown > 0) {
            const int height = static_cast<int>(
                chart::ChartHeightFor(shown, chart->DesignWidth(), chart->DesignHeight()));
            resized = chart->SetLogicalSize(shown, height, ratio) || resized;
        }
    }
    return resized;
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
    return ParseAddressOptions(val::global("location")["hash"].as<std::string>()).Task ||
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
    massChartPaintBox_.Flush();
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
    switch (form_->CloseRequested(dialogs_.Open())) {
    case pages::CloseDecision::Close:
        end();
        break;
    case pages::CloseDecision::AskFirst:
        form_->FormCloseQuery();
        break;
    case pages::CloseDecision::Wait:
        break;
    }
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
