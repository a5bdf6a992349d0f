#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Held while lines go out, so removeLogListener waits for a listener still being called on
    // another thread; recursive so a listener may log.
    std::recursive_mutex dispatch;
    std::mutex mutex;
    std::map<int, LogListener> listeners;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: workers may log during exit
    return *s;
}

}  // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line(buffer);

    LogState& s = state();
    std::lock_guard<std::recursive_mutex> dispatching(s.dispatch);
    std::vector<LogListener> listeners;
    bool toStderr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto& entry : s.listeners) listeners.push_back(entry.second);
        toStderr = s.toStderr;
    }
    if (toStderr) fprintf(stderr, "%s\n", line.c_str());
    for (auto& listener : listeners) listener(line);
}

int addLogListener(LogListener listener) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void removeLogListener(int id) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> dispatching(s.dispatch);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.listeners.erase(id);
}

void setLogToStderr(bool on) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

}  // namespace engine
