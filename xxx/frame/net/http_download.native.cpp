#include <curl/curl.h>

#include <cstdio>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "xxx/frame/net/curl_options.h"
#include "xxx/frame/net/http.h"
#include "xxx/frame/net/net.h"

namespace xxx {
namespace {

// A download slower than this many bytes a second for this long is given up.
constexpr long kLowSpeedBytes = 256;
constexpr long kLowSpeedSeconds = 30;

// A name inside the writable folder: not absolute, no parent steps.
bool isNameInsideFolder(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// The body goes to a side file first and replaces the target only when the transfer succeeded.
void Http::downloadFile(const std::string& url, const std::string& fileName) {
    if (!isNameInsideFolder(fileName)) {
        engine::log("Http: refused to download to \"%s\": not a name inside the writable folder",
                    fileName.c_str());
        return;
    }
    const std::string path = engine::Platform::writablePath() + fileName;
    const std::string partPath = path + ".part";
    Net::init();
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::log("Http: could not create a request for \"%s\"", url.c_str());
        return;
    }
    FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) {
        engine::log("Http: cannot write \"%s\"", partPath.c_str());
        curl_easy_cleanup(curl);
        return;
    }
    applyCommonCurlOptions(curl, url);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Http::write_file);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    bool closed = std::fclose(file) == 0;
    if (code != CURLE_OK || !closed) {
        engine::log("Http: download of \"%s\" failed: %s", url.c_str(),
                    code != CURLE_OK ? curl_easy_strerror(code) : "file not written");
        std::remove(partPath.c_str());
        return;
    }
    if (std::rename(partPath.c_str(), path.c_str()) != 0) {
        engine::log("Http: cannot move the download to \"%s\"", path.c_str());
        std::remove(partPath.c_str());
    }
}

}  // namespace xxx
