/*
 * Enters the node by hand at construction and exits it at destruction, as it has no parent to do
 * so, and reaches other objects by name through the GameModel registry.
 */
#include "xxx/frame/scene/object.h"

#include "xxx/frame/scene/game_model.h"

namespace xxx {

Object::Object(std::string name, void* data) : name(std::move(name)), data(data) {
    engine::Node::onEnter();
}

Object::~Object() {
    engine::Node::onExit();
    engine::Node::cleanup();
}

Object* Object::getOtherObject(const std::string& otherName) {
    return GameModel::getInstance()->getObject(otherName);
}

void Object::removeSelf(float) {
    GameModel::getInstance()->removeObject(getName());
}

}  // namespace xxx
