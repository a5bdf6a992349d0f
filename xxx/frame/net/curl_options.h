#pragma once
#include <curl/curl.h>

#include <string>

namespace xxx {

// Options every request of Http shares: the URL; plain HTTP(S) only, so a URL cannot make libcurl
// read local files or speak other protocols; no signals, since requests run on worker threads;
// bounded connecting.
void applyCommonCurlOptions(CURL* curl, const std::string& url);

}  // namespace xxx
