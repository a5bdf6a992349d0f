#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace xxx {

// Minimal blocking HTTP client on libcurl's easy interface. Every call blocks until the transfer
// ends, so requests belong on worker threads. Failures are logged and give an empty body.
class Http {
public:
    using Params = std::map<std::string, std::string>;

    static std::string getPage(const std::string& url);
    // The parameters go into the query string as they are (no URL escaping), in key order.
    static std::string sendGetRequest(const std::string& url, const Params& params);
    // The parameters as a form body (no URL escaping), in key order.
    static std::string sendPostRequest(const std::string& url, const Params& params);
    // Writes the body to `fileName` in the app's writable folder. A failed transfer leaves an
    // earlier file of that name as it was.
    static void downloadFile(const std::string& url, const std::string& fileName);

    // name=value pairs joined by "&"; an empty map gives "".
    static std::string buildParams(const Params& params);

    // libcurl write call-backs. write_data appends to a std::string and refuses (ending the
    // transfer) once the body would pass kMaxBodyBytes; write_file writes to an open FILE*.
    static size_t write_data(void* data, size_t size, size_t count, void* target);
    static size_t write_file(void* data, size_t size, size_t count, void* file);

    // A page body larger than this is dropped: answers of this app are a few hundred bytes.
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;

    // Limits that keep a silent, slow or unreachable server from holding the calling thread:
    // connecting, and the whole page transfer. Downloads are bounded by a minimum speed instead.
    static void setTimeouts(long connectMillis, long transferMillis);
    static long connectTimeoutMillis();
    static long transferTimeoutMillis();
};

}  // namespace xxx
