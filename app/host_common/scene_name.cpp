/*
 * Turns a scene's run-time type into a readable class name and compares such names, looking
 * through a running transition to the scene it brings in.
 */
#include "app/host_common/scene_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/director.h"
#include "engine/core/transition.h"

namespace desktop {

std::string sceneClassName(const engine::Scene* scene) {
    if (!scene) return "";
    const char* mangled = typeid(*scene).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here; after a failure it is
    // null, which free accepts.
    std::free(readable);
    return name;
}

bool isClassNamed(const std::string& className, const std::string& wanted) {
    if (wanted.empty() || className.size() < wanted.size()) return false;
    if (className == wanted) return true;
    // "game::FirstScene" (16) and "FirstScene" (10) give start 6, so "::" must stand at 4;
    // "MyFirstScene" gives 2 and fails there.
    size_t start = className.size() - wanted.size();
    return className.compare(start, wanted.size(), wanted) == 0 && start >= 2 &&
           className.compare(start - 2, 2, "::") == 0;
}

std::string runningSceneClassName() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return sceneClassName(scene);
}

}  // namespace desktop
