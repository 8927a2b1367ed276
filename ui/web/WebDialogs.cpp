#include "ui/web/WebDialogs.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>

// Reads the file chosen in the input and tells the input "rotationskurve-fileread" with its
// name and bytes, or with the problem; a file reader answers only asynchronously.
// clang-format off
EM_JS(void, readChosenFile, (const char* id, double largest), {
    const input = document.getElementById(UTF8ToString(id));
    const file = input && input.files && input.files[0];
    if (!file)
        return;
    const done = (detail) => input.dispatchEvent(
        new CustomEvent("rotationskurve-fileread", { detail }));
    if (file.size > largest) {
        done({ name: file.name, problem: "TooLarge", message: "" });
        return;
    }
    const reader = new FileReader();
    reader.onload = () => done({ name: file.name, bytes: new Uint8Array(reader.result) });
    reader.onerror = () => done({
        name: file.name, problem: String((reader.error && reader.error.name) || ""),
        message: String((reader.error && reader.error.message) || "") });
    reader.readAsArrayBuffer(file);
});
// clang-format on

namespace web {

using emscripten::val;

namespace {

// The file reader's error, by the names browsers give it.
vcl::TFileProblem ReadProblem(const std::string& name) {
    if (name == "TooLarge")
        return vcl::TFileProblem::TooLarge;
    if (name == "NotFoundError")
        return vcl::TFileProblem::NotFound;
    if (name == "NotReadableError" || name == "SecurityError")
        return vcl::TFileProblem::NoPermission;
    return vcl::TFileProblem::Other;
}

} // namespace

WebDialogs::WebDialogs(val dialog) : dialog_(std::move(dialog)) {}

void WebDialogs::Ask(const vcl::TQuestion& question, std::function<void(int)> answered) {
    waiting_.push_back({question, std::move(answered)});
    if (!current_)
        showNext();
}

void WebDialogs::Tell(const std::string& title, const std::string& text) {
    Ask({title, text, {"OK"}, 0, 0}, [](int) {});
}

std::optional<std::string> WebDialogs::AskSavePath(const vcl::TSaveRequest& request) {
    return request.SuggestedName;
}

void WebDialogs::AskOpenFile(const vcl::TOpenRequest& request,
                             std::function<void(std::optional<vcl::TOpenedFile>)> chosen) {
    const val document = val::global("document");
    val input = document.call<val>("getElementById", std::string(OpenInputId));
    if (input.isNull()) {
        input = document.call<val>("createElement", std::string("input"));
        input.set("id", std::string(OpenInputId));
        input.set("type", std::string("file"));
        input.set("hidden", true);
        for (const char* type : OpenInputEvents)
            input.call<void>("addEventListener", std::string(type),
                             val::module_property("handleEvent"));
        document["body"].call<void>("append", input);
    }
    input.set("accept", "." + request.Extension + ",text/" + request.Extension);
    // The same file chosen again is a change too.
    input.set("value", std::string(""));
    opened_ = std::move(chosen);
    // Inside the user's click, as browsers require for a picker.
    input.call<void>("click");
}

void WebDialogs::HandleOpenEvent(const val& event) {
    const std::string type = event["type"].as<std::string>();
    if (!opened_)
        return;
    if (type == "change") {
        readChosenFile(OpenInputId, static_cast<double>(vcl::LargestReadFile));
        return;
    }
    auto chosen = std::move(opened_);
    opened_ = nullptr;
    if (type == "cancel") {
        chosen(std::nullopt);
        return;
    }
    const val detail = event["detail"];
    vcl::TOpenedFile file;
    file.Name = detail["name"].as<std::string>();
    if (detail["bytes"].isUndefined()) {
        file.Problem = ReadProblem(detail["problem"].as<std::string>());
        file.Detail = detail["message"].as<std::string>();
    } else {
        const val bytes = detail["bytes"];
        file.Bytes.resize(bytes["length"].as<std::size_t>());
        val(emscripten::typed_memory_view(file.Bytes.size(),
                                          reinterpret_cast<std::uint8_t*>(file.Bytes.data())))
            .call<void>("set", bytes);
    }
    chosen(file);
}

void WebDialogs::showNext() {
    if (waiting_.empty())
        return;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    const vcl::TQuestion& question = current_->question;

    const val document = val::global("document");
    dialog_.call<val>("querySelector", std::string(".title")).set("textContent", question.Title);
    dialog_.call<val>("querySelector", std::string(".text")).set("textContent", question.Text);
    const val answers = dialog_.call<val>("querySelector", std::string(".answers"));
    answers.call<void>("replaceChildren");
    val defaultButton = val::null();
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        val button = document.call<val>("createElement", std::string("button"));
        button.set("type", std::string("button"));
        button.set("className", std::string("QPushButton"));
        button.set("textContent", question.Answers[i]);
        button["dataset"].set("answer", static_cast<int>(i));
        answers.call<void>("append", button);
        if (static_cast<int>(i) == question.DefaultAnswer)
            defaultButton = button;
    }
    if (!dialog_["open"].as<bool>()) {
        returnFocusTo_ = document["activeElement"];
        dialog_.call<void>("showModal");
    }
    // Return answers with the default; Escape with the cancel answer, through "cancel".
    if (!defaultButton.isNull())
        defaultButton.call<void>("focus");
}

void WebDialogs::HandleEvent(const val& event) {
    const std::string type = event["type"].as<std::string>();
    if (!current_)
        return;
    if (type == "cancel") {
        // Escape: the question's own cancel answer, and the dialog closes only through us.
        event.call<void>("preventDefault");
        answer(current_->question.CancelAnswer);
    } else if (type == "close" && !dialog_["open"].as<bool>()) {
        // The browser closed it without asking us (a second Escape in a row may): that is the
        // cancel answer too. Our own closing has no question left open by then, or has shown
        // the next one already.
        answer(current_->question.CancelAnswer);
    } else if (type == "click") {
        const val button = event["target"].call<val>("closest", std::string("button"));
        if (button.isNull() || button["dataset"]["answer"].isUndefined())
            return;
        answer(std::stoi(button["dataset"]["answer"].as<std::string>()));
    }
}

void WebDialogs::answer(int index) {
    Pending answered = std::move(*current_);
    current_.reset();
    if (waiting_.empty()) {
        dialog_.call<void>("close");
        if (!returnFocusTo_.isNull() && !returnFocusTo_.isUndefined() &&
            returnFocusTo_["isConnected"].as<bool>())
            returnFocusTo_.call<void>("focus");
        returnFocusTo_ = val::null();
    } else {
        showNext();
    }
    // Last: the answer may ask the next question.
    answered.answered(index);
}

} // namespace web
