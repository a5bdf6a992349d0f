#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "xxx/frame/config/value_object.h"

namespace tinyxml2 {
class XMLElement;
}

namespace xxx {

// The configuration store: global values read once from the default value file, and local values
// that come and go with load / unload of further value files. Local values shadow global ones.
//
// Threads: the rendering thread (the one that creates the store) reads with get while the preload
// worker may load and unload. The tables are guarded by a lock, files are read and parsed outside
// it, and a value that another thread replaces or drops is kept until the next frame and freed on
// the rendering thread, so a pointer from get stays valid for the rest of the frame.
class Value {
public:
    static std::string DEFAULT_XML_FILE;
    static const std::string ATTR_NAME;

    static Value* getInstance();
    static void init();
    // Payload of the named value, or null (logged). Valid until that value is replaced or unloaded.
    static void* get(const std::string& name);
    static void load(const std::string& file);
    static void unload(const std::string& file);
    static void unloadAll();

    virtual ~Value();

private:
    struct Entry {
        std::string name;
        ValueObject* value;  // null: nothing to store
        bool dropFirst;      // a language entry removes the base value before its own is stored
    };
    struct ParsedFile {
        bool read = false;
        bool parsed = false;
        std::vector<Entry> entries;
    };

    Value();
    void initGlobalValues();
    void initLocalValues(const std::string& file);
    void unloadFile(const std::string& file);
    void clearGlobalValues();
    void clearLocalValues();

    // Reads and parses a value file, building every entry (no lock held). `baseOnly` skips the
    // language sections and builds no values (names only, for unload).
    static ParsedFile readFile(const std::string& file, bool global, bool baseOnly);
    static void readSection(const tinyxml2::XMLElement* section, const std::string& ns,
                            const std::string& file, bool language, bool namesOnly,
                            std::vector<Entry>& entries);
    static ValueObject* createValueObject(const tinyxml2::XMLElement* element, const std::string& name,
                                          const std::string& file);

    // With the lock held.
    void apply(std::map<std::string, ValueObject*>& table, std::vector<Entry>& entries);
    void erase(std::map<std::string, ValueObject*>& table, const std::string& name);
    void retire(ValueObject* value);
    void freeRetired();

    std::map<std::string, ValueObject*> globalValues;
    std::map<std::string, ValueObject*> localValues;
    std::set<std::string> loadedFiles;

    std::mutex mutex_;
    std::thread::id renderingThread_;
    std::vector<ValueObject*> retired_;
    int frameHook_ = 0;

    static Value* mInstance;
};

}  // namespace xxx
