// Resource manifests (aInfo/NAME): sections, entries and the default manifest's own text.
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "xxx/frame/res/manifest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzFolder::shared().write("aInfo/fuzz.xml", data, size);
    xxx::Manifest::read("fuzz.xml");
    return 0;
}
