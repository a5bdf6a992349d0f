#include "xxx/frame/scene/game_model.h"

namespace xxx {

GameModel* GameModel::mInstance = nullptr;

GameModel* GameModel::getInstance() {
    if (!mInstance) mInstance = new GameModel();
    return mInstance;
}

GameModel::~GameModel() {
    std::map<std::string, Object*> held;
    held.swap(objects);
    for (auto& item : held) item.second->release();
}

void GameModel::addObject(Object* object) {
    if (!object) return;
    auto it = objects.find(object->getName());
    if (it != objects.end() && it->second == object) return;
    Object* replaced = it != objects.end() ? it->second : nullptr;
    objects[object->getName()] = object;
    object->onRegister();
    if (replaced) {
        // Unreachable from now on: stop it so a timer cannot act under the name it has lost.
        replaced->cleanup();
        replaced->release();
    }
}

void GameModel::removeObject(std::string name) {
    auto it = objects.find(name);
    if (it == objects.end()) return;
    Object* object = it->second;
    // Taken out first, so a second removal from inside onRemove finds nothing.
    objects.erase(it);
    object->onRemove();
    object->release();
}

Object* GameModel::getObject(std::string name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second;
}

}  // namespace xxx
