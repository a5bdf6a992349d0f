/*
 * Turns property list XML into a tree of reference-counted values and answers typed lookups on it.
 * The parsed document is walked by two functions that call each other, and each value they return
 * is a reference the caller must release. Text that cannot be used marks its name as unusable, so
 * a later load by that path returns null before reading. Values live in a map and keys in a
 * separate list in insertion order, which must change together.
 */
#include "engine/res/dictionary.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/log.h"
#include "engine/res/damaged_files.h"
#include "engine/res/file_utils.h"

namespace engine {
namespace {

Ref* parseValue(const tinyxml2::XMLElement* element);

Dictionary* parseDict(const tinyxml2::XMLElement* element) {
    auto* dict = new Dictionary();
    std::string key;
    bool haveKey = false;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") == 0) {
            // An empty key element has no text and becomes the empty key; of two keys in a row the
            // later one counts.
            key = child->GetText() ? child->GetText() : "";
            haveKey = true;
            continue;
        }
        if (!haveKey) continue;  // a value without a key is ignored
        Ref* value = parseValue(child);
        if (value) {
            dict->setObject(value, key);
            value->release();
        }
        // The key is used up even when its value was of an unknown kind, so the next value cannot
        // land under it.
        haveKey = false;
    }
    return dict;
}

Ref* parseValue(const tinyxml2::XMLElement* element) {
    const char* name = element->Name();
    // An empty element has null text; as an empty string it parses to 0 or to an empty RefString.
    const char* text = element->GetText() ? element->GetText() : "";
    if (std::strcmp(name, "dict") == 0) return parseDict(element);
    if (std::strcmp(name, "array") == 0) {
        auto* array = new Array();
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Ref* value = parseValue(child);
            // Unknown elements leave no gap: the values after them move up one index.
            if (!value) continue;
            array->add(value);
            value->release();
        }
        return array;
    }
    // Parsing stops at the first character that does not fit, so "12abc" gives 12 and "abc" gives
    // 0.
    if (std::strcmp(name, "integer") == 0) return Number::integer(std::strtoll(text, nullptr, 10));
    if (std::strcmp(name, "real") == 0) return Number::real(std::strtod(text, nullptr));
    if (std::strcmp(name, "true") == 0) return Number::boolean(true);
    if (std::strcmp(name, "false") == 0) return Number::boolean(false);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
        return new RefString(text);
    return nullptr;
}

}  // namespace

Number* Number::integer(long long value) {
    return new Number(Kind::Integer, static_cast<double>(value));
}
Number* Number::real(double value) {
    return new Number(Kind::Real, value);
}
Number* Number::boolean(bool value) {
    return new Number(Kind::Bool, value ? 1 : 0);
}

std::string Number::text() const {
    if (kind_ == Kind::Bool) return boolValue() ? "true" : "false";
    if (kind_ == Kind::Integer) return std::to_string(intValue());
    char buffer[64];
    // Six significant digits: 0.5 gives "0.5", 1234567.0 gives "1.23457e+06".
    snprintf(buffer, sizeof buffer, "%g", value_);
    return buffer;
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
    if (damaged_files::isUnusable(path)) return nullptr;  // said at its first use
    std::vector<unsigned char> data;
    if (!FileUtils::shared()->getFileData(path, data)) return nullptr;  // already logged
    return createWithXml(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

Dictionary* Dictionary::createWithXml(const char* text, size_t length, const std::string& nameForLog) {
    tinyxml2::XMLDocument document;
    if (!text || document.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        if (damaged_files::markUnusable(nameForLog))
            log("Dictionary: cannot parse the property list \"%s\"", nameForLog.c_str());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional; a bare dict as the root is accepted too.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        if (damaged_files::markUnusable(nameForLog))
            log("Dictionary: the property list \"%s\" holds no dictionary", nameForLog.c_str());
        return nullptr;
    }
    return parseDict(root);
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so setting the same object again cannot destroy
    // it. A replaced key keeps its place in the key order.
    object->retain();
    auto found = values_.find(key);
    if (found != values_.end()) {
        Ref* old = found->second;
        found->second = object;
        old->release();
        return;
    }
    values_[key] = object;
    keys_.push_back(key);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    Ref* old = found->second;
    values_.erase(found);
    keys_.erase(std::find(keys_.begin(), keys_.end(), key));
    // Released last, when both tables have already forgotten the entry, since this may destroy the
    // object.
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    // Emptied before the releases, so a destructor they run finds no half-cleared table.
    old.swap(values_);
    keys_.clear();
    for (auto& entry : old) entry.second->release();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : found->second;
}

bool Dictionary::renameKey(const std::string& from, const std::string& to) {
    Ref* value = objectForKey(from);
    if (!value) return false;
    if (from == to) return true;
    // Holds the value across the removal, which may drop its last other reference. A new name goes
    // to the end of the key order; an existing one has its value replaced.
    value->retain();
    removeObjectForKey(from);
    setObject(value, to);
    value->release();
    return true;
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    // A missing key and a value of another type both give null.
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    return dynamic_cast<Array*>(objectForKey(key));
}

std::string Dictionary::stringForKey(const std::string& key, const std::string& defaultValue) const {
    Ref* value = objectForKey(key);
    if (auto* string = dynamic_cast<RefString*>(value)) return string->text();
    if (auto* number = dynamic_cast<Number*>(value)) return number->text();
    return defaultValue;
}

namespace {

// A double narrowed into an integer type without undefined behaviour: clamped, NaN gives `nan`.
template <class T>
T clampedTo(double value, T nan) {
    if (std::isnan(value)) return nan;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // The largest long long rounds up to 2^63 as a double, so the comparison must include equality
    // to keep the cast in range. For int, 3e9 gives 2147483647 and -2.9 gives -2.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace

long long Number::intValue() const {
    return clampedTo<long long>(value_, 0);
}

int Dictionary::intForKey(const std::string& key, int defaultValue) const {
    // The default passes through double unchanged, and also stands in for a NaN value.
    return clampedTo<int>(doubleForKey(key, defaultValue), defaultValue);
}

double Dictionary::doubleForKey(const std::string& key, double defaultValue) const {
    Ref* value = objectForKey(key);
    if (auto* number = dynamic_cast<Number*>(value)) return number->doubleValue();
    // A string that holds no number gives 0, not the default.
    if (auto* string = dynamic_cast<RefString*>(value)) return std::strtod(string->c_str(), nullptr);
    return defaultValue;
}

bool Dictionary::boolForKey(const std::string& key, bool defaultValue) const {
    Ref* value = objectForKey(key);
    if (auto* number = dynamic_cast<Number*>(value)) return number->boolValue();
    // Only the exact text "true" or a nonzero number counts as true; "yes" gives false whatever
    // the default is.
    if (auto* string = dynamic_cast<RefString*>(value))
        return string->text() == "true" || std::strtod(string->c_str(), nullptr) != 0;
    return defaultValue;
}

}  // namespace engine
