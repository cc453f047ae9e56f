/*
 * Sends each line to the one sink shared by the whole process, or to stderr while no sink is set.
 */
#include "platform/Log.h"

#include <cstdio>
#include <set>

namespace ww::log {
namespace {

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

std::set<std::string>& SeenLines() {
    static std::set<std::string> seen;
    return seen;
}

void Emit(std::string_view level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // A string_view need not end in a null, so the lengths are passed along.
    std::fprintf(stderr, "[whiskerwords] %.*s: %.*s\n", static_cast<int>(level.size()),
                 level.data(), static_cast<int>(line.size()), line.data());
}

}  // namespace

void Info(std::string_view line) {
    Emit("info", line);
}
void Warn(std::string_view line) {
    Emit("warning", line);
}

// Texts that differ in a single number count as different lines, and each is remembered until
// ResetOnce.
void Once(std::string_view line) {
    if (SeenLines().emplace(line).second) Emit("warning", line);
}

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void ResetOnce() {
    SeenLines().clear();
}

}  // namespace ww::log
