#include "app/Driver.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/Figure.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"

namespace ww {
namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string TypeName(const Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(c).name();
    if (text.starts_with("ww::")) text = text.substr(4);
    return text;
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

bool ParseFloat(const std::string& text, float& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

void DumpNode(const Node& node, std::ostringstream& out, bool& first) {
    if (!node.ActiveSelf()) return;
    if (node.Parent()) {
        out << (first ? "\n" : ",\n");
        first = false;
        const Rect r = node.WorldRect();
        out << "  {\"path\": \"" << Escape(node.Path()) << "\", \"rect\": [" << Number(r.x) << ", "
            << Number(r.y) << ", " << Number(r.w) << ", " << Number(r.h) << "], \"components\": [";
        for (size_t i = 0; i < node.Components().size(); ++i) {
            out << (i ? ", " : "") << "\"" << TypeName(*node.Components()[i]) << "\"";
        }
        out << "]";
        if (const Label* label = node.GetComponent<Label>()) {
            out << ", \"text\": \"" << Escape(label->text) << "\"";
        }
        if (const Button* button = node.GetComponent<Button>()) {
            out << ", \"interactable\": " << (button->interactable ? "true" : "false");
        }
        if (const Picture* picture = node.GetComponent<Picture>();
            picture && !picture->sprite.Empty()) {
            out << ", \"sprite\": \"" << Escape(picture->sprite.name) << "\"";
        }
        if (const FigureDisplay* figure = node.GetComponent<FigureDisplay>();
            figure && figure->Asset()) {
            out << ", \"figure\": \"" << Escape(figure->Asset()->name) << "\", \"animation\": \""
                << Escape(figure->AnimationState().CurrentAnimationName()) << "\", \"skin\": \""
                << Escape(figure->Skeleton().Skin()) << "\"";
        }
        out << "}";
    }
    for (const auto& child : node.Children()) DumpNode(*child, out, first);
}

}  // namespace

std::string DumpTree(const Scene& scene) {
    std::ostringstream out;
    out << "[";
    bool first = true;
    DumpNode(scene.Root(), out, first);
    out << "\n]\n";
    return out.str();
}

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

void Driver::LoadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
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

Driver::Status Driver::Step(Scene& scene, DriverHost* host) {
    const double now = scene.Time().Now();
    if (waitUntil_ >= 0.0) {
        if (now + 1e-6 < waitUntil_) return Status::Running;
        waitUntil_ = -1.0;
    }
    while (next_ < lines_.size()) {
        std::istringstream words(lines_[next_++]);
        std::string command;
        words >> command;
        if (command.empty() || command.starts_with('#')) continue;
        std::string rest;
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
            waitUntil_ = now + seconds;
            return Status::Running;
        }
        if (command == "press") {
            Node* node = scene.Root().Find(rest);
            if (!node) return Fail("no node " + rest);
            Button* button = node->GetComponent<Button>();
            if (!button) return Fail(rest + " is not a button");
            if (!node->ActiveInHierarchy()) return Fail(rest + " is not shown");
            if (!button->interactable) return Fail(rest + " cannot be pressed now");
            button->Press();
            continue;
        }
        if (command == "tap") {
            std::istringstream xy(rest);
            std::string xs, ys;
            xy >> xs >> ys;
            float x = 0, y = 0;
            if (!ParseFloat(xs, x) || !ParseFloat(ys, y))
                return Fail("tap needs X Y in canvas units");
            if (!host) return Fail("tap needs a drawing backend");
            host->Tap(scene, {x, y});
            continue;
        }
        if (command == "key") {
            if (rest.empty()) return Fail("key needs a name");
            input::PressKey(rest);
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
            next_ = lines_.size();
            return Status::Finished;
        }
        return Fail("unknown command " + command);
    }
    return Status::Finished;
}

}  // namespace ww
