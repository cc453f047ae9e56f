/*
 * Drives component callbacks over a node tree and publishes one scene at a time through a
 * file-level pointer. Waking a component queues it for starting, and the queue is drained at load
 * and twice in a tick: before the clock advances and again before updates. Removals are queued too
 * and carried out last, so nodes stay allocated while callbacks run. Showing or hiding part of the
 * tree before loading only bumps a counter.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Log.h"

namespace ww {
namespace {
Scene* gCurrent = nullptr;

// Collects pointers up front so that callbacks run by the caller may change the tree without
// disturbing the walk. The list can go stale in the meantime, which is why callers test IsActive()
// again.
std::vector<Component*> ActiveComponentsBelow(Node& node) {
    std::vector<Component*> list;
    node.Visit(false, [&](const Node& n) {
        for (const auto& c : n.Components()) list.push_back(c.get());
        return true;
    });
    return list;
}
}  // namespace

Scene::Scene() : root_(std::make_unique<Node>("Scene")) {
    root_->SetSceneRecursive(this);
    gCurrent = this;
}

Scene::~Scene() {
    // A newer scene may already be current, and destroying this one must not clear it.
    if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
    return gCurrent;
}

void Scene::Load() {
    gCurrent = this;
    for (Component* c : ActiveComponentsBelow(*root_)) {
        if (c->IsActive()) WakeComponent(*c);
    }
    loaded_ = true;
    RunPendingStarts();
    RunDestroys();
}

// Wake runs once per component, while Enabled runs again after each Disabled. Both flags are set
// before their callback, so a nested call doesn't repeat it. IsActive() is read after Wake because
// Wake may have switched the component off.
void Scene::WakeComponent(Component& c) {
    if (!c.woken_) {
        c.woken_ = true;
        c.Wake();
        pendingStarts_.push_back(&c);
    }
    if (!c.enabled_ && c.IsActive()) {
        c.enabled_ = true;
        c.Enabled();
    }
}

void Scene::RunPendingStarts() {
    // Starts may wake more components; those start in a later batch of the same call.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        // Equal priorities keep their wake order: A, B, C with priorities 5, 0, 0 start as B, C,
        // A.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->StartPriority() < b->StartPriority();
        });
        for (Component* c : batch) {
            if (c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::Tick(float deltaSeconds) {
    RunPendingStarts();
    timeline_.Advance(deltaSeconds);
    RunPendingStarts();
    for (Component* c : ActiveComponentsBelow(*root_)) {
        if (c->IsActive() && c->started_) c->Update(deltaSeconds);
    }
    for (auto& [type, system] : systems_) system->Update(deltaSeconds);
    RunDestroys();
    ++frames_;
}

double Scene::NextDueIn() const {
    if (!pendingStarts_.empty() || !pendingDestroys_.empty()) return 0.0;
    for (const auto& [type, system] : systems_) {
        if (system->IsMoving()) return 0.0;
    }
    bool moving = false;
    root_->Visit(false, [&](const Node& n) {
        for (const auto& c : n.Components()) {
            if (c->started_ && c->IsMoving()) moving = true;
        }
        return !moving;
    });
    if (moving) return 0.0;
    // An overdue entry gives 0, not a negative wait: due at 5.0 with the clock at 5.2 returns 0.
    return std::max(0.0, timeline_.NextDue() - timeline_.Now());
}

void Scene::Activate(Node& node) {
    ++shownChanges_;
    if (!loaded_) return;
    for (Component* c : ActiveComponentsBelow(node)) {
        if (c->IsActive()) WakeComponent(*c);
    }
}

void Scene::Deactivate(Node& node) {
    ++shownChanges_;
    if (!loaded_) return;
    // The node itself is already inactive; visit its subtree as it was.
    std::vector<Component*> list;
    node.Visit(true, [&](const Node& n) {
        if (&n != &node && !n.ActiveSelf()) return true;  // was inactive already: skip subtree
        for (const auto& c : n.Components()) list.push_back(c.get());
        return true;
    });
    for (Component* c : list) {
        if (!c->enabled_) continue;
        // Skip components under a descendant that was already inactive.
        bool underInactive = false;
        for (Node* p = &c->node(); p && p != &node; p = p->Parent()) {
            if (!p->ActiveSelf()) underInactive = true;
        }
        if (underInactive) continue;
        c->enabled_ = false;
        c->Disabled();
        // Stopped after Disabled, so timeline work that Disabled itself adds for this component
        // ends too.
        timeline_.StopAll(c);
    }
}

void Scene::Destroy(Node& node) {
    ++shownChanges_;
    if (std::find(pendingDestroys_.begin(), pendingDestroys_.end(), &node) ==
        pendingDestroys_.end()) {
        pendingDestroys_.push_back(&node);
    }
}

void Scene::RunDestroys() {
    std::vector<Node*> list;
    // Requests made by callbacks during this loop land in the emptied queue and wait for the next
    // run.
    list.swap(pendingDestroys_);
    for (Node* node : list) {
        Node* parent = node->Parent();
        if (!parent) {
            log::Warn("the scene root cannot be destroyed");
            continue;
        }
        node->SetActive(false);
        // Includes inactive nodes, whose components Deactivate passes over, so the timeline keeps
        // nothing for a component about to be freed.
        node->Visit(true, [&](const Node& n) {
            for (const auto& c : n.Components()) timeline_.StopAll(c.get());
            return true;
        });
        std::erase_if(parent->children_,
                      [&](const std::unique_ptr<Node>& c) { return c.get() == node; });
    }
}

}  // namespace ww
