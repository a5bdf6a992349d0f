/*
 * Runs a queue of HTTP requests strictly one after another from the browser's main loop. main
 * fills the queue and starts the first request; frame polls it and, once it has finished, prints
 * the result and starts the next or stops the loop. The state they share is a global, since the
 * loop callback takes no arguments and runs on after main returns.
 */
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "xxx/frame/net/http_request.h"

// Asks each path of the page's address (?path=/a&path=/b) in turn, polling once a frame as the
// game does, and prints one line of JSON for each: the path, the body and the log lines it gave.
// "http-probe: done" ends the run.
namespace {

// clang-format off
EM_JS(int, probe_path_count, (), {
    return new URLSearchParams(location.search).getAll("path").length;
});

// Copies at most capacity - 1 bytes and then a zero, so with main's buffer of 256 a path is cut
// after 255 UTF-8 bytes.
EM_JS(void, probe_path, (int index, char* out, int capacity), {
    const bytes = new TextEncoder().encode(new URLSearchParams(location.search).getAll("path")[index]);
    const n = Math.min(bytes.length, capacity - 1);
    HEAPU8.set(bytes.subarray(0, n), out);
    HEAPU8[out + n] = 0;
});
// clang-format on

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

struct Probe {
    std::vector<std::string> paths;
    size_t next = 0;
    std::unique_ptr<xxx::HttpRequest> request;
    std::vector<std::string> lines;
};

Probe probe;

void startNext() {
    probe.lines.clear();
    probe.request = xxx::HttpRequest::create();
    probe.request->start(probe.paths[probe.next]);
}

void frame() {
    if (!probe.request->poll()) return;
    std::string json = "{\"path\":" + quoted(probe.paths[probe.next]) +
                       ",\"body\":" + quoted(probe.request->body()) + ",\"lines\":[";
    for (size_t i = 0; i < probe.lines.size(); ++i) json += (i ? "," : "") + quoted(probe.lines[i]);
    std::printf("http-probe: %s]}\n", json.c_str());
    if (++probe.next == probe.paths.size()) {
        std::printf("http-probe: done\n");
        emscripten_cancel_main_loop();
        return;
    }
    startNext();
}

}  // namespace

int main() {
    for (int i = 0; i < probe_path_count(); ++i) {
        char path[256];
        probe_path(i, path, sizeof path);
        probe.paths.push_back(path);
    }
    engine::addLogListener([](const std::string& line) { probe.lines.push_back(line); });
    // startNext needs a path at probe.next, so an empty list must end here.
    if (probe.paths.empty()) {
        std::printf("http-probe: done\n");
        return 0;
    }
    startNext();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
