#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

class Node;

// Reusable objects made once at start-up and handed out in turn, like a ring.
class ObjectPooler : public Component {
  public:
    struct Pool {
        std::string tag;
        // Builds one copy of the template on the given fresh node.
        std::function<void(Node&)> prefab;
        int size = 0;
    };

    std::vector<Pool> pools;
    std::map<std::string, std::deque<Node*>> poolDictionary;

    void Start() override;
    Node* SpawnFromPool(const std::string& tag, Vec2 position, float rotation);
};

}  // namespace ww
