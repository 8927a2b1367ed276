// The browser window: binds the page's controls, which the page generated from the form
// description, to the form's handlers, delivers the page's events to them, fits the working
// area into the page and ends the program on "Ende", after asking about unsaved measurements.
#pragma once

#include "ui/form/Controls.h"
#include "ui/form/Unit1.h"
#include "ui/web/WebClipboard.h"
#include "ui/web/WebDialogs.h"
#include "ui/web/WebDownloadWriter.h"
#include "ui/web/WebFormControls.h"
#include "ui/web/WebLogStore.h"
#include "ui/web/WebLogTable.h"
#include "ui/web/WebPaintBox.h"
#include "ui/web/WebPngEncoder.h"
#include "ui/web/WebPrinter.h"
#include "ui/web/WebTimer.h"
#include "ui/web/WebUpDown.h"

#include <emscripten/val.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class WebMainWindow : private vcl::TWindow {
public:
    WebMainWindow();
    ~WebMainWindow() override;
    WebMainWindow(const WebMainWindow&) = delete;
    WebMainWindow& operator=(const WebMainWindow&) = delete;

    // Every page event the window listens to arrives here.
    void HandleEvent(const emscripten::val& event);

    // For measuring: runs the timer's handler, drawing on the page included, in `batches` of
    // `ticksPerBatch` and returns each batch's milliseconds per tick. The page's clock is too
    // coarse to time one tick alone.
    [[nodiscard]] std::vector<double> TimeTimerTicks(int batches, int ticksPerBatch);

private:
    void Close() override;
    void Announce(const std::string& text) override;

    using Handler = std::function<void(const emscripten::val& event)>;
    // Listens to `type` on `target` and hands the event to `handler`: the one list of what the
    // window listens to and where each event goes.
    void on(const emscripten::val& target, const std::string& type, Handler handler);
    // The same for events that a service's own element raises: found by the element's id.
    void onId(const std::string& id, const std::string& type, Handler handler);
    void listenToPage();
    void listenForResolutionChange();
    void handleArrowEvent(const std::string& type, vcl::TUDBtnType button,
                          const emscripten::val& event);
    // Page Up and Page Down on a slider: the form's page of steps, not the browser's tenth.
    void handleSliderPageKey(std::string_view control, const emscripten::val& event);
    void releaseTouchCapture(const emscripten::val& event);
    void handleUpDownKey(const emscripten::val& event);
    void handleLogTableKey(const emscripten::val& event);
    void handleBeforeUnload(const emscripten::val& event);
    // Ends the program: nothing runs any more.
    void end();
    void showWhenVisible();
    void offerStoredLogAfterFrame();
    void fitToPage();
    // The narrow arrangement: each drawing at its own scale for the room the page gives it.
    // Returns whether any drawing changed its size.
    bool fitDrawingsToTheirRoom(double ratio);
    // Whether a page of this layout size is the fitted page with an on-screen keyboard open.
    [[nodiscard]] bool keyboardOpening(int layoutWidth, int layoutHeight) const;
    void readDecimalSeparator();
    // Whether the page was opened as a task for the class: "#aufgabe" after its address, or the
    // page written to start that way.
    [[nodiscard]] bool openedAsTask() const;
    // Puts what the handlers drew on the page.
    void flush();

    struct Listener {
        emscripten::val target; // null where the listener goes by `id`
        std::string id;
        std::string type;
        Handler handler;
    };
    std::vector<Listener> listeners_;
    emscripten::val document_;
    emscripten::val formElement_;
    WebFormControls controls_;
    // The page's side of the controls whose events or pixels the window handles itself.
    WebUpDown& upDown1_;
    WebLogTable& logTable_;
    WebPaintBox& paintBox1_;
    WebPaintBox& paintBox2_;
    WebPaintBox& chartPaintBox_;
    WebPaintBox& massChartPaintBox_;
    WebDialogs dialogs_;
    WebDownloadWriter writer_;
    WebLogStore logStore_;
    WebClipboard clipboard_;
    WebPngEncoder pngEncoder_;
    WebPrinter printer_;
    std::unique_ptr<TForm1> form_;
    WebTimer timer1_;
    // The pictures that have a finer version, with both sources.
    struct Picture {
        emscripten::val element;
        emscripten::val normalSource;
        emscripten::val fineSource;
    };
    std::vector<Picture> pictures_;
    // The layout viewport the area was last fitted to, in CSS pixels.
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    bool ended_ = false;
    // The hint about the key M is hidden until a physical key is pressed.
    bool keyHintWaiting_ = false;
};

} // namespace web
