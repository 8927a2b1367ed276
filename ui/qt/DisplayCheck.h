// Whether the desktop edition can find a display before Qt tries: without one, Qt's own
// message ("could not connect to display", a list of platform plugins) tells a teacher on a
// server nothing about what to do.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The one-line message when the environment names no display (no DISPLAY, no WAYLAND_DISPLAY)
// and no platform is chosen (QT_QPA_PLATFORM); nothing when Qt may go ahead. `variable` reads
// the environment.
std::optional<std::string>
NoDisplayMessage(const std::function<const char*(const char* name)>& variable);
