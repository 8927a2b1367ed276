// Questions and messages in the page: one modal <dialog>, which keeps everything else out of
// reach while it is open. A page cannot block, so the answer arrives later, through the
// dialog's events; questions asked meanwhile wait their turn. Files are downloads, so there is
// no folder to choose: a save goes to the suggested name.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <emscripten/val.h>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace web {

class WebDialogs : public vcl::TDialogs {
public:
    // The page's dialog element, with its title, text and answer area.
    explicit WebDialogs(emscripten::val dialog);

    void Ask(const vcl::TQuestion& question, std::function<void(int)> answered) override;
    void Tell(const std::string& title, const std::string& text) override;
    std::optional<std::string> AskSavePath(const vcl::TSaveRequest& request) override;
    // The browser's file picker (a file input); the file is read asynchronously.
    void AskOpenFile(const vcl::TOpenRequest& request,
                     std::function<void(std::optional<vcl::TOpenedFile>)> chosen) override;

    // The file input's id; its "change", "cancel" and read events go to HandleOpenEvent.
    static constexpr const char* OpenInputId = "OpenFileInput";
    // The events of that input, which the window hands to HandleOpenEvent.
    static constexpr std::array<const char*, 3> OpenInputEvents = {"change", "cancel",
                                                                   "rotationskurve-fileread"};
    void HandleOpenEvent(const emscripten::val& event);

    [[nodiscard]] bool Open() const { return current_.has_value(); }
    [[nodiscard]] const emscripten::val& Element() const { return dialog_; }

    // The dialog's "click", "cancel" and "close" events.
    void HandleEvent(const emscripten::val& event);

private:
    struct Pending {
        vcl::TQuestion question;
        std::function<void(int)> answered;
    };

    void showNext();
    void answer(int index);

    emscripten::val dialog_;
    std::deque<Pending> waiting_;
    std::optional<Pending> current_;
    // The answer to the open file picker, until it comes.
    std::function<void(std::optional<vcl::TOpenedFile>)> opened_;
    // Where the focus was before the dialog took it.
    emscripten::val returnFocusTo_ = emscripten::val::null();
};

} // namespace web
