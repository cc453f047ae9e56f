#include "scene/GameScene.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "core/ObjectPooler.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

bool BuildGameScene(Scene& scene, const SceneSettings& /*settings*/, std::string* /*error*/) {
    Node& hubNode = scene.Root().AddChild("GameController");
    GameController& hub = hubNode.AddComponent<GameController>();
    hub.nameManager = &hubNode.AddComponent<NameManager>();
    hub.objectPooler = &hubNode.AddComponent<ObjectPooler>();
    hubNode.AddChild("DataController").AddComponent<DataController>();
    return true;
}

}  // namespace ww
