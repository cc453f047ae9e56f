#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

class Scene;

// A scene object: a name, an active flag, children in order, components, and a rectangle in
// canvas units. The rectangle: the pivot point sits at `anchor` of the parent's rectangle
// (0..1 in each axis) plus `position`; `size` is before scaling; `scale` scales around the pivot.
class Node {
  public:
    explicit Node(std::string name) : name_(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }

    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node& AddChild(std::string name);
    // Finds a descendant by a path of names separated by '/', e.g. "Lobby/Pages/Page0".
    Node* Find(std::string_view path) const;
    std::string Path() const;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->node_ = this;
        components_.push_back(std::move(component));
        OnComponentAdded(ref);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const Node& n) {
            if (!found) found = n.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        Visit(includeInactive, [&](const Node& n) {
            for (const auto& c : n.components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
            }
            return true;
        });
        return all;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Depth-first, pre-order, children in order; this node first. Inactive subtrees are
    // skipped unless asked for. The visitor returns false to stop.
    template <class F>
    bool Visit(bool includeInactive, F&& visitor) const {
        if (!includeInactive && !active_) return true;
        if (!visitor(*this)) return false;
        for (const auto& child : children_) {
            if (!child->Visit(includeInactive, visitor)) return false;
        }
        return true;
    }

    // Rectangle.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1.0f, 1.0f};

    Vec2 WorldScale() const;
    Vec2 WorldPivot() const;
    Rect WorldRect() const;  // in canvas units, after every scale

  private:
    friend class Scene;
    void OnComponentAdded(Component& component);
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    bool active_ = true;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ww
