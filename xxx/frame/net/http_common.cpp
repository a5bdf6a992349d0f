/*
 * Keeps the time limits, joins parameters into query or form text and supplies the write
 * call-backs for libcurl. A GET with parameters becomes a getPage call on the finished URL. The
 * limits are atomics, so one thread may change them while workers read them.
 */
#include <atomic>
#include <cstdio>

#include "xxx/frame/net/http.h"

// The part of Http every build shares; the transfers themselves live in http.native.cpp (libcurl) and
// http.web.cpp (the browser, where a blocking transfer is refused).
namespace xxx {
namespace {

std::atomic<long> connectMillis{10000};
std::atomic<long> transferMillis{30000};

}  // namespace

void Http::setTimeouts(long connect, long transfer) {
    connectMillis.store(connect);
    transferMillis.store(transfer);
}

long Http::connectTimeoutMillis() {
    return connectMillis.load();
}
long Http::transferTimeoutMillis() {
    return transferMillis.load();
}

std::string Http::buildParams(const Params& params) {
    std::string query;
    for (const auto& [name, value] : params) {
        query += name;
        query += '=';
        query += value;
        query += '&';
    }
    // Drops the last separator: a=1 and b=2 have built "a=1&b=2&" by now.
    if (!query.empty()) query.pop_back();
    return query;
}

std::string Http::sendGetRequest(const std::string& url, const Params& params) {
    std::string query = buildParams(params);
    return getPage(query.empty() ? url : url + "?" + query);
}

size_t Http::write_data(void* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    size_t bytes = size * count;
    // Returning less than was offered makes libcurl abort; a body of exactly 1048576 bytes still
    // passes.
    if (body->size() + bytes > kMaxBodyBytes) return 0;
    body->append(static_cast<const char*>(data), bytes);
    return bytes;
}

size_t Http::write_file(void* data, size_t size, size_t count, void* file) {
    // fwrite counts items, which equals bytes because libcurl passes a size of 1.
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

}  // namespace xxx
