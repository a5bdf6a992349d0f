#pragma once
#include <string>

namespace engine {

// The files found damaged in this run (a picture that does not decode, a property list that does
// not parse): each is said in one log line, the first time, and a later use of it neither reads it
// again nor says it again. The pack does not change while the game runs. Safe from any thread (the
// texture loader decodes on its own).
namespace damaged_files {

// Records `path` as unusable; true the first time, when the caller logs its one line.
bool markUnusable(const std::string& path);
bool isUnusable(const std::string& path);

}  // namespace damaged_files
}  // namespace engine
