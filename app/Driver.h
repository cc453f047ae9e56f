#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace ww {

class Scene;

// What the driver needs from the drawing side.
class DriverHost {
  public:
    virtual ~DriverHost() = default;
    virtual bool Shot(Scene& scene, const std::filesystem::path& png, std::string* error) = 0;
    virtual void Tap(Scene& scene, Vec2 canvasPoint) = 0;
    // The mouse comes to rest at a canvas point, no button down.
    virtual void Hover(Scene& scene, Vec2 canvasPoint) = 0;
};

// Plays a script, one command a line: wait SECONDS, press NODE/PATH, tap X Y, hover X Y, key NAME,
// type TEXT, shot FILE.png, tree FILE.json, quit. Blank lines and lines starting with # are
// skipped.
class Driver {
  public:
    enum class Status { Running, Finished, Failed };
    static constexpr float kMaxWaitSeconds = 3600.0f;
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    bool Load(const std::filesystem::path& script, std::string* error);
    void LoadText(const std::string& text);
    // Runs the commands that are due at the scene's time; returns what the script is doing.
    Status Step(Scene& scene, DriverHost* host);
    const std::string& Error() const { return error_; }
    // The game time at which the script has something to do next (-1: at once).
    double DueAt() const { return waitUntil_; }

  private:
    Status Fail(const std::string& why);
    std::vector<std::string> lines_;
    size_t next_ = 0;
    double waitUntil_ = -1.0;
    std::string error_;
};

// The active node tree as JSON: one entry per active node with its path, rectangle in
// canvas units, components and, where it has them, text, interactable, sprite, figure,
// animation and skin.
std::string DumpTree(const Scene& scene);

}  // namespace ww
