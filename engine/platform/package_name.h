#pragma once
#include <string>

namespace engine {

// The app's package name: the build setting until a host or the engine's Java side sets another.
// Any thread.
std::string packageName();
void setPackageName(const std::string& name);

}  // namespace engine
