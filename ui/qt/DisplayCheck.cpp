/*
 * Looks at up to three environment variables through the caller's reader and returns either
 * nothing or a ready German message.
 */
#include "ui/qt/DisplayCheck.h"

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

std::optional<std::string>
NoDisplayMessage(const std::function<const char*(const char* name)>& variable) {
    if (Set(variable("DISPLAY")) || Set(variable("WAYLAND_DISPLAY")) ||
        Set(variable("QT_QPA_PLATFORM")))
        return std::nullopt;
    return "rotationskurve: Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
           "gesetzt). In einem virtuellen Bildschirm starten: "
           "xvfb-run -s \"-screen 0 1280x1024x24\" ./build.sh run";
}
