#pragma once
#include <map>
#include <string>
#include <vector>

namespace xxx {

// One configuration value: owns its payload, which is destroyed with it. Payloads of the built-in
// types: "string" std::string, "int" int, "float" float, "point" engine::Point, and std::vector of
// those for "stringArray", "intArray", "floatArray", "pointArray".
class ValueObject {
public:
    // Builds a value from an element's text; null when the text is not a valid value of the type.
    using Factory = ValueObject* (*)(const std::string& text);
    // Builds a list value from the texts of the list's items, in document order.
    using ArrayFactory = ValueObject* (*)(const std::vector<std::string>& items);

    virtual ~ValueObject();

    // A value owning `payload` (deleted as a T).
    template <class T>
    static ValueObject* hold(T* payload);

    // createMap[typeName] = factory; with an array factory also createArrayMap[typeName + "Array"].
    // Any thread; registrations normally happen at launch.
    static void registerType(const std::string& typeName, Factory factory, ArrayFactory arrayFactory);
    // Registers the eight built-in types.
    static void init();
    static Factory findFactory(const std::string& typeName);
    static ArrayFactory findArrayFactory(const std::string& typeName);

    static ValueObject* createString(const std::string& text);
    static ValueObject* createInt(const std::string& text);
    static ValueObject* createFloat(const std::string& text);
    // "x,y"; null with fewer than two pieces.
    static ValueObject* createPoint(const std::string& text);
    static ValueObject* createStringArray(const std::vector<std::string>& items);
    static ValueObject* createIntArray(const std::vector<std::string>& items);
    static ValueObject* createFloatArray(const std::vector<std::string>& items);
    // Null when an item is not a point.
    static ValueObject* createPointArray(const std::vector<std::string>& items);

    static std::map<std::string, Factory> createMap;
    static std::map<std::string, ArrayFactory> createArrayMap;

    void* data;

protected:
    explicit ValueObject(void* data) : data(data) {}
};

template <class T>
class ValueHolder : public ValueObject {
public:
    explicit ValueHolder(T* payload) : ValueObject(payload) {}
    ~ValueHolder() override { delete static_cast<T*>(data); }
};

template <class T>
ValueObject* ValueObject::hold(T* payload) {
    return new ValueHolder<T>(payload);
}

}  // namespace xxx
