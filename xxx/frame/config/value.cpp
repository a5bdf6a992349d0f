/*
 * Loads named values from XML files into two tables and serves them by name. A file goes through
 * readFile and readSection, which build Entry objects with no lock held, and then through apply,
 * which puts them into a table under mutex_. That one mutex guards both tables, loadedFiles and
 * retired_. Values taken out of a table pass through retire, and those retired off the rendering
 * thread wait for the frame hook to delete them.
 */
#include "xxx/frame/config/value.h"

#include <tinyxml2.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/config/localize.h"

namespace xxx {
namespace {

std::once_flag instanceOnce;

const tinyxml2::XMLElement* languageSection(const tinyxml2::XMLElement* root, const std::string& language) {
    return root->FirstChildElement(("Value-" + language).c_str());
}

std::string fullName(const std::string& ns, const std::string& name) {
    // Namespace "shop" and name "price" give "shop.price"; without a namespace the name stands
    // alone.
    return ns.empty() ? name : ns + "." + name;
}

}  // namespace

std::string Value::DEFAULT_XML_FILE = "DefaultValue.xml";
const std::string Value::ATTR_NAME = "name";
Value* Value::mInstance = nullptr;

Value* Value::getInstance() {
    // Code run in here must use mInstance directly: a nested getInstance would deadlock on this
    // same call_once.
    std::call_once(instanceOnce, [] {
        mInstance = new Value();
        ValueObject::init();
        mInstance->initGlobalValues();
    });
    return mInstance;
}

// The thread that first reaches getInstance is recorded as the rendering thread, so that first
// call has to be made there.
Value::Value() : renderingThread_(std::this_thread::get_id()) {
    frameHook_ = engine::Scheduler::shared()->addHook([this](float) { freeRetired(); });
}

Value::~Value() {
    engine::Scheduler::shared()->removeHook(frameHook_);
    for (auto& item : globalValues) delete item.second;
    for (auto& item : localValues) delete item.second;
    for (ValueObject* value : retired_) delete value;
}

void Value::init() {
    getInstance();
}

void* Value::get(const std::string& name) {
    Value* store = getInstance();
    {
        std::lock_guard<std::mutex> lock(store->mutex_);
        // Local values hide global ones of the same name. The returned pointer belongs to the
        // stored object, so it must not be kept beyond the unloading or replacing of that value.
        auto local = store->localValues.find(name);
        if (local != store->localValues.end()) return local->second->data;
        auto global = store->globalValues.find(name);
        if (global != store->globalValues.end()) return global->second->data;
    }
    engine::log("Value: not found value named \"%s\"", name.c_str());
    return nullptr;
}

void Value::load(const std::string& file) {
    Value* store = getInstance();
    if (file == DEFAULT_XML_FILE) return;
    {
        std::lock_guard<std::mutex> lock(store->mutex_);
        // A cheap early exit. The lock is dropped before the file is read, so get on other threads
        // is not held up by parsing; initLocalValues therefore checks again.
        if (store->loadedFiles.count(file)) {
            engine::log("Value: no need to load \"%s\" for existed", file.c_str());
            return;
        }
    }
    store->initLocalValues(file);
}

void Value::unload(const std::string& file) {
    Value* store = getInstance();
    if (file == DEFAULT_XML_FILE) return;
    {
        std::lock_guard<std::mutex> lock(store->mutex_);
        if (!store->loadedFiles.count(file)) {
            engine::log("Value: no need to unload \"%s\" for not existed", file.c_str());
            return;
        }
    }
    store->unloadFile(file);
}

void Value::unloadAll() {
    Value* store = getInstance();
    // Removes the default file's values too, and load ignores that file, so load cannot bring them
    // back.
    store->clearGlobalValues();
    store->clearLocalValues();
}

void Value::initGlobalValues() {
    clearGlobalValues();
    clearLocalValues();
    ParsedFile parsed = readFile(DEFAULT_XML_FILE, true, false);
    if (!parsed.read) {
        engine::log("Value: no found file \"%s\", load fail", DEFAULT_XML_FILE.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    apply(globalValues, parsed.entries);
}

void Value::initLocalValues(const std::string& file) {
    ParsedFile parsed = readFile(file, false, false);
    if (!parsed.read) {
        engine::log("Value: no found file \"%s\", load fail", file.c_str());
        return;
    }
    // A malformed file is not recorded in loadedFiles, so a later load tries it again.
    if (!parsed.parsed) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (loadedFiles.count(file)) {
        // Another thread loaded the same file meanwhile; these values were never visible.
        engine::log("Value: no need to load \"%s\" for existed", file.c_str());
        for (Entry& entry : parsed.entries) delete entry.value;
        return;
    }
    apply(localValues, parsed.entries);
    loadedFiles.insert(file);
}

void Value::unloadFile(const std::string& file) {
    // The file is read again just to learn which names to erase. If that fails, its values stay
    // and it still counts as loaded.
    ParsedFile parsed = readFile(file, false, true);
    if (!parsed.read) {
        engine::log("Value: unload \"%s\" fail for not found", file.c_str());
        return;
    }
    if (!parsed.parsed) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loadedFiles.count(file)) return;
    for (const Entry& entry : parsed.entries) erase(localValues, entry.name);
    loadedFiles.erase(file);
}

void Value::clearGlobalValues() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& item : globalValues) retire(item.second);
    globalValues.clear();
}

void Value::clearLocalValues() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& item : localValues) retire(item.second);
    localValues.clear();
    loadedFiles.clear();
}

// Works only on its own result, so it needs no lock. read tells that the bytes were obtained,
// parsed that they were XML with a root element.
Value::ParsedFile Value::readFile(const std::string& file, bool global, bool baseOnly) {
    ParsedFile result;
    std::string path = Localize::getLocalValue(file);
    // A missing file is reported by the caller's own line only, not by the file reader as well.
    if (!engine::FileUtils::shared()->isFileExist(path)) return result;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> text(Localize::getFileData(path, &size));
    if (!text) return result;
    result.read = true;
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(text.get()), size) != tinyxml2::XML_SUCCESS ||
        !document.RootElement()) {
        engine::log("Value: \"%s\" is not a value file: %s", file.c_str(), document.ErrorStr());
        return result;
    }
    // The document parsed its own copy of the text.
    text.reset();
    result.parsed = true;
    const tinyxml2::XMLElement* root = document.RootElement();
    const char* ns = global ? nullptr : root->Attribute("namespace");
    std::string prefix = ns ? ns : "";
    readSection(root->FirstChildElement("Value"), prefix, file, false, baseOnly, result.entries);
    if (baseOnly) return result;
    // Order matters, as later entries win in apply: for Traditional Chinese the sections are
    // Value, Value-zh, Value-zhT.
    if (Localize::Nation != Localize::DEFAULT) {
        readSection(languageSection(root, Localize::Nation), prefix, file, true, false, result.entries);
    }
    if (Localize::Lang == "zhT")
        readSection(languageSection(root, "zhT"), prefix, file, true, false, result.entries);
    return result;
}

void Value::readSection(const tinyxml2::XMLElement* section, const std::string& ns, const std::string& file,
                        bool language, bool namesOnly, std::vector<Entry>& entries) {
    if (!section) return;
    for (const tinyxml2::XMLElement* element = section->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* name = element->Attribute(ATTR_NAME.c_str());
        if (!name) {
            if (!namesOnly) {
                engine::log("Value: <%s> entry without a name in \"%s\" (line %d) skipped", element->Name(),
                            file.c_str(), element->GetLineNum());
            }
            continue;
        }
        // The entry is kept even when its value turns out null, since apply still needs the name
        // of a language entry.
        Entry entry{fullName(ns, name), nullptr, language};
        if (!namesOnly) entry.value = createValueObject(element, entry.name, file);
        entries.push_back(std::move(entry));
    }
}

ValueObject* Value::createValueObject(const tinyxml2::XMLElement* element, const std::string& name,
                                      const std::string& file) {
    const char* type = element->Name();
    ValueObject* value = nullptr;
    if (ValueObject::Factory factory = ValueObject::findFactory(type)) {
        const char* text = element->GetText();
        if (!text) {
            engine::log("Value: %s \"%s\" in \"%s\" has no text, skipped", type, name.c_str(), file.c_str());
            return nullptr;
        }
        value = factory(text);
    } else if (ValueObject::ArrayFactory arrayFactory = ValueObject::findArrayFactory(type)) {
        std::vector<std::string> items;
        for (const tinyxml2::XMLElement* item = element->FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            const char* text = item->GetText();
            // An empty item keeps its place, so the items after it do not shift to a lower index.
            items.push_back(text ? text : "");
        }
        value = arrayFactory(items);
    } else {
        engine::log("#not found ValueType named \"%s\" ", type);
        return nullptr;
    }
    if (!value)
        engine::log("Value: %s \"%s\" in \"%s\" is malformed, skipped", type, name.c_str(), file.c_str());
    return value;
}

void Value::apply(std::map<std::string, ValueObject*>& table, std::vector<Entry>& entries) {
    for (Entry& entry : entries) {
        // A language entry first removes the base value. If a local file's base "title" is A and
        // its zh "title" is malformed, A goes and nothing replaces it, so get falls through to the
        // global table.
        if (entry.dropFirst) erase(table, entry.name);
        if (!entry.value) continue;
        auto it = table.find(entry.name);
        if (it != table.end()) {
            retire(it->second);
            it->second = entry.value;
        } else {
            table.emplace(entry.name, entry.value);
        }
        entry.value = nullptr;
    }
}

void Value::erase(std::map<std::string, ValueObject*>& table, const std::string& name) {
    auto it = table.find(name);
    if (it == table.end()) return;
    retire(it->second);
    table.erase(it);
}

void Value::retire(ValueObject* value) {
    // Callers hold mutex_, which guards retired_. Off the rendering thread the object is only
    // queued, because rendering code may still be using a pointer it got from get.
    if (std::this_thread::get_id() == renderingThread_) {
        delete value;
    } else {
        retired_.push_back(value);
    }
}

void Value::freeRetired() {
    std::vector<ValueObject*> retired;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short; the deletes run after it is released, on the thread that
        // runs the hook.
        retired.swap(retired_);
    }
    for (ValueObject* value : retired) delete value;
}

}  // namespace xxx
