#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/Node.h"
#include "platform/Timeline.h"

namespace ww {

// A per-scene service that runs once a frame after the components (tweens, for instance).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void Update(float deltaSeconds) = 0;
    // As Component::IsMoving.
    virtual bool IsMoving() const { return false; }
};

// Owns the node tree and runs the life of its components and the game clock.
class Scene {
  public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene that is loaded now (the last one loaded and not yet destroyed).
    static Scene* Current();

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    Timeline& Time() { return timeline_; }
    bool IsLoaded() const { return loaded_; }

    // Wakes (and enables) every active component in scene order, then starts them by priority.
    void Load();
    // One frame: pending starts, the clock with its routines and calls, component updates,
    // then the removals asked for during the frame.
    void Tick(float deltaSeconds);
    std::uint64_t FrameCount() const { return frames_; }
    // Seconds until the next frame can look different on its own: 0 while anything moves or
    // waits for the next frame, the time to the next routine or delayed call otherwise,
    // infinity when nothing is due. Input can always come sooner.
    double NextDueIn() const;
    // Counts the times a part of the tree was shown, hidden or removed, or began taking presses:
    // what lies under a resting pointer can only have changed when this did (or the pointer
    // moved).
    std::uint64_t ShownChanges() const { return shownChanges_; }
    // Counts a change of what takes presses that no showing or hiding made (a screen that has
    // come in and now takes them).
    void NotePressablesChanged() { ++shownChanges_; }

    // Removes the node at the end of the frame (or at the end of the load).
    void Destroy(Node& node);

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root_->FindInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        return root_->FindAllInChildren<T>(includeInactive);
    }

    // The scene's system of type T if it was made, else nullptr.
    template <class T>
    const T* FindSystem() const {
        const auto found = systems_.find(std::type_index(typeid(T)));
        return found == systems_.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

    // The scene's system of type T, made on first use.
    template <class T>
    T& System() {
        auto& slot = systems_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

  private:
    friend class Node;
    void Activate(Node& node);    // node became active in the hierarchy
    void Deactivate(Node& node);  // node stopped being active in the hierarchy
    void WakeComponent(Component& component);
    void RunPendingStarts();
    void RunDestroys();

    std::unique_ptr<Node> root_;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    Timeline timeline_;
    std::vector<Component*> pendingStarts_;
    std::vector<Node*> pendingDestroys_;
    bool loaded_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t shownChanges_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace ww
