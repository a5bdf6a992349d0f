#pragma once
#include <curl/curl.h>

#include <string>

namespace xxx {

// Options every request of Http shares: the URL; plain HTTP(S) only, so a URL cannot make libcurl
// read local files or speak other protocols; no signals, since requests run on worker threads;
// bounded connecting; redirects not followed (the browser's fetch is held to the same).
void applyCommonCurlOptions(CURL* curl, const std::string& url);
// A page transfer (not a download): Http's transfer limit, and an answer that announces more than
// Http::kMaxBodyBytes refused before its body.
void applyPageLimits(CURL* curl);

// The end of a finished transfer by the rule every transport shares: true and one log line when
// it failed (a body over the cap, a redirect, any libcurl error); an HTTP error with an answer
// gives its body.
bool transferFailed(CURL* curl, CURLcode code, const std::string& url);

}  // namespace xxx
