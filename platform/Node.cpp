/*
 * Keeps a tree of named nodes in which parents own their children, and works out activity, scale
 * and rectangles from the ancestors on demand, with nothing cached. Changes that make a node
 * active or inactive in the tree are passed on to the scene.
 */
#include "platform/Node.h"

#include "platform/Scene.h"

namespace ww {

Node::~Node() = default;

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    Node& ref = *child;
    children_.push_back(std::move(child));
    // Comes last because ActiveInHierarchy climbs through parent_, and the scene should find the
    // child already in place.
    if (scene_ && ref.ActiveInHierarchy()) scene_->Activate(ref);
    return ref;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Each part takes the first child of that name, without going back to try a later namesake. An
// empty path gives this node itself, a missing part null.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    if (!parent_) return name_;
    if (!parent_->parent_) return name_;  // the scene root is not part of paths
    return parent_->Path() + "/" + name_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    // Set before the scene is told, so that code it runs sees the new state. Under an inactive
    // parent the flag is only stored, since the node's effective state does not change.
    active_ = active;
    if (!scene_ || !parentActive) return;
    if (active) {
        scene_->Activate(*this);
    } else {
        scene_->Deactivate(*this);
    }
}

void Node::OnComponentAdded(Component& component) {
    if (scene_ && scene_->IsLoaded() && ActiveInHierarchy()) scene_->WakeComponent(component);
}

Vec2 Node::WorldScale() const {
    Vec2 s = scale;
    for (const Node* p = parent_; p; p = p->parent_) s = s * p->scale;
    return s;
}

Vec2 Node::WorldPivot() const {
    if (!parent_) return position;
    const Rect parentRect = parent_->WorldRect();
    const Vec2 parentScale = parent_->WorldScale();
    // Anchor and position are in the parent's unscaled units, so the sum is scaled once. With the
    // parent's corner at x 10, width 100, scale 2, anchor 0.5 and position 5, x is 10 + (50 + 5) *
    // 2 = 120.
    return Vec2{parentRect.x, parentRect.y} + (anchor * parent_->size + position) * parentScale;
}

Rect Node::WorldRect() const {
    const Vec2 s = WorldScale();
    const Vec2 p = WorldPivot();
    const Vec2 scaled = size * s;
    // The pivot is a fraction of the scaled size: at 0.5 with a scaled width of 80, the left edge
    // lies 40 before the pivot.
    return Rect{p.x - pivot.x * scaled.x, p.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

}  // namespace ww
