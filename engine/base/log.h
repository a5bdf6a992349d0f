#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's log output: one line per call, to stderr, and to every listener (tests capture it).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogListener = std::function<void(const std::string& line)>;
// Returns an id for removeLogListener. Listeners may be called from any thread.
int addLogListener(LogListener listener);
void removeLogListener(int id);
// Whether lines also go to stderr (on by default).
void setLogToStderr(bool on);

}  // namespace engine
