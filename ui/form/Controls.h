// What the form's handlers need of their controls. Each edition implements these over its own
// widgets or page elements; the handlers and the drawing never see a toolkit.
#pragma once

#include "ui/form/TCanvas.h"

#include <string>

namespace vcl {

class TControl {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    virtual void SetVisible(bool visible) = 0;
    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetFocus() = 0;
};

class TEdit : public TControl {
public:
    virtual void SetText(const std::string& text) = 0;
    [[nodiscard]] virtual std::string Text() const = 0;
};

class TButton : public TControl {};

class TPanel : public TControl {};

enum TUDBtnType { btNext, btPrev };

class TUpDown : public TControl {
public:
    [[nodiscard]] virtual int Position() const = 0;
};

class TPaintBox : public TControl {
public:
    virtual TCanvas& Canvas() = 0;
    // Wipes the previous drawing; the pictures beneath show again with whatever is drawn next.
    virtual void Refresh() = 0;
};

// The window around the form.
class TWindow {
public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow() = default;

    virtual void Close() = 0;
};

} // namespace vcl
