// Particle files: a system read from the file, then a second of its life in small steps.
#include <cstddef>
#include <cstdint>

#include "engine/base/autorelease_pool.h"
#include "engine/node/particle_system.h"
#include "engine/platform/random.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same draws for every input, so an input reaches the same code on every run.
    engine::Random::seed(1);
    const std::string& name = fuzz::FuzzFolder::shared().write("fuzz.plist", data, size);
    auto* system = new engine::ParticleSystem(name);
    for (int step = 0; step < 30; ++step) system->update(1.0f / 30);
    // What leaving the tree does: the system stops being scheduled.
    system->cleanup();
    system->release();
    engine::AutoreleasePool::shared()->drain();
    return 0;
}
