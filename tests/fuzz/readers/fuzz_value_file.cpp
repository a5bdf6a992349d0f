// Value files (aInfo/*.xml): every section, every built-in type and the level records, loaded
// and unloaded again through the configuration store.
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "game/play/level_vo.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/config/value_object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    // A language and its variant, so the language sections are read too.
    xxx::Localize::Nation = "zh";
    xxx::Localize::Lang = "zhT";
    xxx::Value::init();
    xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzFolder::shared().write("aInfo/fuzz.xml", data, size);
    xxx::Value::load("fuzz.xml");
    xxx::Value::unload("fuzz.xml");
    return 0;
}
