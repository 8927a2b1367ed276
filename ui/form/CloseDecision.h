// What a window does with a request to close, decided by the form alone; each edition obeys.
#pragma once

namespace pages {

enum class CloseDecision {
    Close,    // nothing would be lost: close now
    Wait,     // a question is open: its answer decides, the request is dropped
    AskFirst, // rows no file holds: stay open and ask (TForm1::FormCloseQuery)
};

// `unsavedRows`: closing would lose rows; `approved`: the user answered the closing question
// to end; `canAsk`: the edition has a way to ask at all.
[[nodiscard]] constexpr CloseDecision DecideClose(bool questionOpen, bool unsavedRows,
                                                  bool approved, bool canAsk) {
    if (questionOpen)
        return CloseDecision::Wait;
    if (unsavedRows && !approved && canAsk)
        return CloseDecision::AskFirst;
    return CloseDecision::Close;
}

} // namespace pages
