/*
 * Turns the text of value files into typed payloads through two tables of factory functions, one
 * for single values and one for lists, both keyed by type name. Registration fills the tables,
 * lookups return a plain function pointer or null, and the factories parse text and wrap the
 * result with hold. init has to run before the built-in names can be found. The caller owns the
 * ValueObject a factory returns.
 */
#include "xxx/frame/config/value_object.h"

#include <mutex>

#include "engine/math/geometry.h"
#include "xxx/frame/util/string_util.h"

namespace xxx {
namespace {

// Guards the two type tables: the preload worker looks types up while the game may register.
std::mutex& registryMutex() {
    // Constructed on the first call, which C++ runs once even when two threads arrive together.
    static std::mutex mutex;
    return mutex;
}

bool parsePoint(const std::string& text, engine::Point& point) {
    // "3,4" gives Point(3, 4); in "3,4,5" the third piece is ignored, while "3" fails and leaves
    // `point` untouched.
    std::vector<std::string> pieces = StringUtil::split(text, ",");
    if (pieces.size() < 2) return false;
    point = engine::Point(StringUtil::parseFloat(pieces[0]), StringUtil::parseFloat(pieces[1]));
    return true;
}

}  // namespace

std::map<std::string, ValueObject::Factory> ValueObject::createMap;
std::map<std::string, ValueObject::ArrayFactory> ValueObject::createArrayMap;

ValueObject::~ValueObject() = default;

void ValueObject::registerType(const std::string& typeName, Factory factory, ArrayFactory arrayFactory) {
    std::lock_guard<std::mutex> lock(registryMutex());
    createMap[typeName] = factory;
    // Without an array factory the list table is left alone, so one registered earlier for this
    // type stays in place.
    if (arrayFactory) createArrayMap[typeName + "Array"] = arrayFactory;
}

void ValueObject::init() {
    std::lock_guard<std::mutex> lock(registryMutex());
    // Assignment replaces an existing entry, so a custom factory under a built-in name has to be
    // registered after this call.
    createMap["string"] = createString;
    createMap["int"] = createInt;
    createMap["float"] = createFloat;
    createMap["point"] = createPoint;
    createArrayMap["stringArray"] = createStringArray;
    createArrayMap["intArray"] = createIntArray;
    createArrayMap["floatArray"] = createFloatArray;
    createArrayMap["pointArray"] = createPointArray;
}

ValueObject::Factory ValueObject::findFactory(const std::string& typeName) {
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = createMap.find(typeName);
    // The pointer is copied out and the lock released before the caller runs the factory, so
    // parsing does not hold up other lookups.
    return it == createMap.end() ? nullptr : it->second;
}

ValueObject::ArrayFactory ValueObject::findArrayFactory(const std::string& typeName) {
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = createArrayMap.find(typeName);
    return it == createArrayMap.end() ? nullptr : it->second;
}

ValueObject* ValueObject::createString(const std::string& text) {
    return hold(new std::string(text));
}

ValueObject* ValueObject::createInt(const std::string& text) {
    return hold(new int(StringUtil::parseInt(text)));
}

ValueObject* ValueObject::createFloat(const std::string& text) {
    return hold(new float(StringUtil::parseFloat(text)));
}

ValueObject* ValueObject::createPoint(const std::string& text) {
    engine::Point point;
    if (!parsePoint(text, point)) return nullptr;
    return hold(new engine::Point(point));
}

ValueObject* ValueObject::createStringArray(const std::vector<std::string>& items) {
    return hold(new std::vector<std::string>(items));
}

ValueObject* ValueObject::createIntArray(const std::vector<std::string>& items) {
    auto* list = new std::vector<int>();
    for (const std::string& item : items) list->push_back(StringUtil::parseInt(item));
    return hold(list);
}

ValueObject* ValueObject::createFloatArray(const std::vector<std::string>& items) {
    auto* list = new std::vector<float>();
    for (const std::string& item : items) list->push_back(StringUtil::parseFloat(item));
    return hold(list);
}

ValueObject* ValueObject::createPointArray(const std::vector<std::string>& items) {
    // Gathered in a local vector, so a bad item can return null with nothing to free. No items
    // gives an empty list, not null.
    std::vector<engine::Point> points;
    for (const std::string& item : items) {
        engine::Point point;
        if (!parsePoint(item, point)) return nullptr;
        points.push_back(point);
    }
    return hold(new std::vector<engine::Point>(std::move(points)));
}

}  // namespace xxx
