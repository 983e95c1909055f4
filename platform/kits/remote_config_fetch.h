#pragma once
// One blocking http(s) GET for the remote configuration, run on a worker
// thread. It never logs (the log is main-thread only); the caller reports.
#include <atomic>
#include <cstddef>
#include <string>

namespace platform {

struct HttpFetchResult {
  bool ok = false;
  std::string body;
  std::string error;  // one line, set when !ok
};

// Fetches url (http and https only, at most 3 redirects) within timeoutMs.
// A body over maxBytes, a status outside 2xx, or a set cancel flag fail.
HttpFetchResult HttpFetch(const std::string& url, long timeoutMs, size_t maxBytes,
                          const std::atomic<bool>& cancel);

// The URL as it may be shown in a log: without user info or query string.
std::string RedactUrl(const std::string& url);

}  // namespace platform
