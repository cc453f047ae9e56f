#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ww::log {

// One line to the game's log (stderr by default). Tests may capture lines.
void Info(std::string_view line);
void Warn(std::string_view line);
// Logs the line only the first time this exact text is seen in the run.
void Once(std::string_view line);

using Sink = std::function<void(std::string_view level, std::string_view line)>;
// Replaces the output; an empty sink restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);
void ResetOnce();

}  // namespace ww::log
