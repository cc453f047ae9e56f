/*
 * Start makes `size` child nodes for each tag and queues them; SpawnFromPool takes the front one,
 * activates and places it, and queues it again at the back. With a size of 3, the fourth call
 * hands out the first object again, even if nobody deactivated it.
 */
#include "core/ObjectPooler.h"

#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {

void ObjectPooler::Start() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        std::deque<Node*> queue;
        for (int i = 0; i < pool.size; ++i) {
            Node& copy = node().AddChild(pool.tag + std::to_string(i));
            copy.SetActive(false);
            if (pool.prefab) pool.prefab(copy);
            queue.push_back(&copy);
        }
        poolDictionary[pool.tag] = std::move(queue);
    }
}

Node* ObjectPooler::SpawnFromPool(const std::string& tag, Vec2 position, float /*rotation*/) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end() || it->second.empty()) {
        log::Once("no pooled objects tagged \"" + tag + "\"");
        return nullptr;
    }
    Node* object = it->second.front();
    it->second.pop_front();
    object->SetActive(true);
    object->position = position;
    it->second.push_back(object);
    return object;
}

}  // namespace ww
