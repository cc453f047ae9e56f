/*
 * Plays a line-by-line script against a running scene and writes the scene's active nodes as JSON.
 * Load or LoadText fills the line list. The frame loop then calls Step once a frame, and Step runs
 * commands until a wait, a failure or the end of the script. The line position and the pending
 * wait live in the object between calls, so a script resumes where it paused. Taps, hovers and
 * shots go through the host, while presses, keys and text reach the scene or the input layer
 * directly.
 */
#include "app/Driver.h"

#include <SDL.h>
#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/Figure.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"

namespace ww {
namespace {

// Gives the class name without its leading namespace: "ww::Button" becomes "Button". If demangling
// fails, the raw type name is used.
std::string TypeName(const Component& c) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(c).name();
    if (text.starts_with("ww::")) text = text.substr(4);
    return text;
}

// Tenths are enough to place a node, and keep the file easy to read.
double Tenths(float v) {
    // Works in double so the JSON shows 12.3 and not the long tail of a widened float: 12.34
    // becomes 123.4, rounds to 123 and gives 12.3.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

// Succeeds only if the whole text is one number: "1.5" passes, while "1.5s", " 1.5" and an empty
// string fail. On failure the caller's value is left as it was.
bool ParseFloat(const std::string& text, float& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

// A key name as SDL names it (any case), or Shift+Tab; empty for a name no key has.
std::string KeyName(const std::string& name) {
    // Let through as written, because SDL's lookup knows single keys, not combinations.
    if (name == "Shift+Tab") return name;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    // Going from key back to name gives one spelling: "escape" comes out as "Escape".
    return key == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(key));
}

// Types as a player would: each key of the keyboard sends its key and then its character;
// the other characters (Hangul) arrive together, as an input method commits them.
void TypeLikeAPlayer(const std::string& text) {
    std::string committed;
    for (const std::string& piece : utf8::Characters(text)) {
        const unsigned char c = static_cast<unsigned char>(piece[0]);
        if (piece.size() == 1 && c >= 0x20 && c < 0x7F) {
            // Waiting characters go out before the next key, which keeps the order of the text:
            // "가a" sends "가", then key A, then "a".
            if (!committed.empty()) input::TypeText(committed), committed.clear();
            // Both "a" and "A" press the key named "A"; the character sent after it carries the
            // case.
            const std::string name = c == ' ' ? std::string("Space") : KeyName(piece);
            if (!name.empty()) input::PressKey(name);
            input::TypeText(piece);
        } else {
            committed += piece;
        }
    }
    // Text that ends in such characters has no later key to flush them.
    if (!committed.empty()) input::TypeText(committed);
}

// One entry a node, its keys in a fixed order so that two dumps compare line by line.
void DumpNode(const Node& node, std::vector<nlohmann::ordered_json>& entries) {
    // An inactive node drops its whole subtree. As the walk starts at the root, a node reached
    // here has only active ancestors, so its own flag is enough.
    if (!node.ActiveSelf()) return;
    // The root has no parent and gets no entry, but its children are still visited.
    if (node.Parent()) {
        nlohmann::ordered_json entry;
        const Rect r = node.WorldRect();
        entry["path"] = node.Path();
        entry["rect"] = {Tenths(r.x), Tenths(r.y), Tenths(r.w), Tenths(r.h)};
        // Made an array up front, so that a node without components shows [] and not null.
        entry["components"] = nlohmann::ordered_json::array();
        for (const auto& component : node.Components()) {
            entry["components"].push_back(TypeName(*component));
        }
        if (const Label* label = node.GetComponent<Label>()) entry["text"] = label->text;
        if (const Button* button = node.GetComponent<Button>()) {
            entry["interactable"] = button->interactable;
        }
        if (const Picture* picture = node.GetComponent<Picture>();
            picture && !picture->sprite.Empty()) {
            entry["sprite"] = picture->sprite.name;
        }
        if (const FigureDisplay* figure = node.GetComponent<FigureDisplay>();
            figure && figure->Asset()) {
            entry["figure"] = figure->Asset()->name;
            entry["animation"] = figure->AnimationState().CurrentAnimationName();
            entry["skin"] = figure->Skeleton().Skin();
        }
        entries.push_back(std::move(entry));
    }
    // Children follow their parent, in the order the node holds them.
    for (const auto& child : node.Children()) DumpNode(*child, entries);
}

}  // namespace

std::string DumpTree(const Scene& scene) {
    std::vector<nlohmann::ordered_json> entries;
    DumpNode(scene.Root(), entries);
    // A node a line; text that is not valid UTF-8 is written with replacement characters.
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        // An indent of -1 keeps the entry on one line, and false leaves characters outside ASCII
        // as they are instead of escaping them.
        out += entries[i].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    out += "\n]\n";
    return out;
}

// A script that cannot be read leaves the lines already loaded untouched. The error pointer may be
// null.
bool Driver::Load(const std::filesystem::path& script, std::string* error) {
    std::string why;
    const auto text = storage::ReadTextFile(script, kMaxScriptBytes, &why);
    if (!text) {
        if (error) {
            *error = "cannot read the script " + script.string() + ": " +
                     (why.empty() ? std::string("no such file") : why);
        }
        return false;
    }
    LoadText(*text);
    return true;
}

// Starts the script afresh: old lines, position and pending wait are dropped. Blank lines are kept
// in the list so that an index still matches its line in the file.
void Driver::LoadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends would otherwise leave a carriage return on the last word of
        // each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    next_ = 0;
    waitUntil_ = -1.0;
}

Driver::Status Driver::Fail(const std::string& why) {
    error_ = "script line " + std::to_string(next_) + ": " + why;
    return Status::Failed;
}

// Commands between two waits all run in one call, at the same scene time, since Step does not tick
// the scene itself. A script needs a wait wherever a later command depends on time having passed.
Driver::Status Driver::Step(Scene& scene, DriverHost* host) {
    const double now = scene.Time().Now();
    if (waitUntil_ >= 0.0) {
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // make a wait end one frame late.
        if (now + 1e-6 < waitUntil_) return Status::Running;
        waitUntil_ = -1.0;
    }
    while (next_ < lines_.size()) {
        // Advanced before the command runs: Fail relies on it, and after a wait the next call
        // starts on the following line.
        std::istringstream words(lines_[next_++]);
        std::string command;
        words >> command;
        if (command.empty() || command.starts_with('#')) continue;
        std::string rest;
        // The remainder is kept as one piece, so node paths, file names and typed text may contain
        // spaces; only those at the ends are trimmed.
        std::getline(words, rest);
        while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
        while (!rest.empty() && rest.back() == ' ') rest.pop_back();

        if (command == "wait") {
            float seconds = 0;
            // Bounded: the clock runs 1/30 s a frame, so a huge wait would never end.
            if (!ParseFloat(rest, seconds) || !(seconds >= 0.0f && seconds <= kMaxWaitSeconds)) {
                return Fail("wait needs seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxWaitSeconds)));
            }
            // At time 2.0, "wait 0.5" sets 2.5, and calls return Running until then. Even "wait 0"
            // gives up the rest of this call.
            waitUntil_ = now + seconds;
            return Status::Running;
        }
        if (command == "press") {
            Node* node = scene.Root().Find(rest);
            if (!node) return Fail("no node " + rest);
            Button* button = node->GetComponent<Button>();
            if (!button) return Fail(rest + " is not a button");
            // A node can be active itself and still be hidden by an ancestor, so the whole chain
            // is checked.
            if (!node->ActiveInHierarchy()) return Fail(rest + " is not shown");
            if (!button->interactable) return Fail(rest + " cannot be pressed now");
            button->Press();
            continue;
        }
        if (command == "tap" || command == "hover") {
            std::istringstream xy(rest);
            std::string xs, ys;
            xy >> xs >> ys;
            float x = 0, y = 0;
            if (!ParseFloat(xs, x) || !ParseFloat(ys, y))
                return Fail(command + " needs X Y in canvas units");
            // A null host is allowed as long as the script does not tap, hover or take a shot.
            if (!host) return Fail(command + " needs a drawing backend");
            if (command == "tap") {
                host->Tap(scene, {x, y});
            } else {
                host->Hover(scene, {x, y});
            }
            continue;
        }
        if (command == "key") {
            if (rest.empty()) return Fail("key needs a name");
            const std::string name = KeyName(rest);
            if (name.empty()) {
                return Fail("no key is named \"" + rest +
                            "\" (names as SDL gives them: Escape, Return, Space, Tab, "
                            "Shift+Tab, Left, Up, PageDown, Backspace, A, 1, ...)");
            }
            input::PressKey(name);
            continue;
        }
        if (command == "type") {
            if (rest.empty()) return Fail("type needs text");
            // Checked before anything is sent, so a bad text is not half typed.
            if (!utf8::IsValid(rest)) return Fail("type needs UTF-8 text");
            TypeLikeAPlayer(rest);
            continue;
        }
        if (command == "shot") {
            if (rest.empty()) return Fail("shot needs a file name");
            if (!host) return Fail("shot needs a drawing backend");
            std::string why;
            if (!host->Shot(scene, rest, &why)) return Fail("shot failed: " + why);
            continue;
        }
        if (command == "tree") {
            if (rest.empty()) return Fail("tree needs a file name");
            const std::string json = DumpTree(scene);
            std::string why;
            if (!storage::WriteFileAtomic(
                    rest, {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()},
                    &why)) {
                return Fail("tree failed: " + why);
            }
            continue;
        }
        if (command == "quit") {
            // Moves to the end so that a further call also returns Finished.
            next_ = lines_.size();
            return Status::Finished;
        }
        return Fail("unknown command " + command);
    }
    // Running out of lines counts as success, as quit does; an empty script finishes on its first
    // call.
    return Status::Finished;
}

}  // namespace ww
