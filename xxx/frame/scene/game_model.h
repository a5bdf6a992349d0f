#pragma once
#include <map>
#include <string>

#include "xxx/frame/scene/object.h"

namespace xxx {

// The registry of named objects. It owns every object it holds: addObject takes the creation
// reference, removeObject gives it up. Rendering thread only.
class GameModel {
public:
    static GameModel* getInstance();

    // Stores the object under its name and calls its onRegister. An object stored under that name
    // before is no longer reachable: it gets no onRemove, its timers and actions stop and its
    // reference is given up.
    void addObject(Object* object);
    // Calls onRemove and gives up the reference; an unknown name does nothing.
    void removeObject(std::string name);
    Object* getObject(std::string name) const;

    // Destroys every object still held, without onRemove.
    virtual ~GameModel();

    static GameModel* mInstance;

private:
    GameModel() = default;
    std::map<std::string, Object*> objects;
};

}  // namespace xxx
