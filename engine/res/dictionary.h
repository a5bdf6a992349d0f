#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_array.h"
#include "engine/base/ref_string.h"

namespace engine {

// A number of a property list: integer, real or true / false.
class Number : public Ref {
public:
    enum class Kind { Integer, Real, Bool };
    static Number* integer(long long value);
    static Number* real(double value);
    static Number* boolean(bool value);

    Kind kind() const { return kind_; }
    double doubleValue() const { return value_; }
    // Clamped to the range of the result; NaN gives 0.
    long long intValue() const;
    bool boolValue() const { return value_ != 0; }
    std::string text() const;

private:
    Number(Kind kind, double value) : kind_(kind), value_(value) {}
    Kind kind_;
    double value_;
};

// An ordered list of property-list values (each retained).
class Array : public Ref {
public:
    void add(Ref* object) { items_.add(object); }
    size_t count() const { return items_.size(); }
    Ref* objectAt(size_t index) const { return index < items_.size() ? items_.at(index) : nullptr; }
    const RefArray<Ref>& items() const { return items_; }

private:
    RefArray<Ref> items_;
};

// A property-list dictionary: keys in document order, values retained. Values are Dictionary,
// Array, RefString or Number. Keys can be renamed (set under the new key, remove the old one).
class Dictionary : public Ref {
public:
    Dictionary() = default;
    ~Dictionary() override;

    // Reads an XML property list (dict, array, string, integer, real, true, false; date and data
    // are kept as strings) through FileUtils, so "x" files are unscrambled. The root must be a
    // dictionary. Returns a new reference the caller releases, or null and one log line. Safe on
    // any thread: nothing here touches the autorelease pool or shared state.
    static Dictionary* createWithContentsOfFile(const std::string& path);
    static Dictionary* createWithXml(const char* text, size_t length, const std::string& nameForLog);

    // Replaces what the key held; a null object removes the key.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    Ref* objectForKey(const std::string& key) const;
    // Moves the value of `from` to `to` (replacing what `to` held); false when `from` is absent.
    bool renameKey(const std::string& from, const std::string& to);
    std::vector<std::string> allKeys() const { return keys_; }
    size_t count() const { return keys_.size(); }

    // Typed look-ups; the default when the key is absent or of another kind. Numbers and strings
    // convert into each other.
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key, const std::string& defaultValue = "") const;
    double doubleForKey(const std::string& key, double defaultValue = 0) const;
    float floatForKey(const std::string& key, float defaultValue = 0) const {
        return static_cast<float>(doubleForKey(key, defaultValue));
    }
    // Clamped to the range of int; NaN gives the default.
    int intForKey(const std::string& key, int defaultValue = 0) const;
    bool boolForKey(const std::string& key, bool defaultValue = false) const;

private:
    std::vector<std::string> keys_;
    std::map<std::string, Ref*> values_;
};

}  // namespace engine
