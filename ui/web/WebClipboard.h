// The clipboard from a page. Copying happens inside the click or key press that asked for it,
// with the page's own copy command on a scratch text field; where a browser refuses that, its
// asynchronous clipboard takes the text instead.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <string>

namespace web {

class WebClipboard : public vcl::TClipboard {
public:
    void SetText(const std::string& utf8) override;
};

} // namespace web
