/*
 * Guards one package name with a mutex; readers get a copy taken under the lock, so a later change
 * cannot disturb it.
 */
#include "engine/platform/package_name.h"

#include <mutex>

namespace engine {
namespace {

std::mutex packageMutex;
std::string& storedName() {
    static std::string name = GAME_PACKAGE_NAME;
    return name;
}

}  // namespace

std::string packageName() {
    std::lock_guard<std::mutex> lock(packageMutex);
    return storedName();
}

void setPackageName(const std::string& name) {
    std::lock_guard<std::mutex> lock(packageMutex);
    storedName() = name;
}

}  // namespace engine
