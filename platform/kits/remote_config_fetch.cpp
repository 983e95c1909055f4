/*
 * Performs one blocking GET with libcurl and turns each way it can fail into a one-line error. A
 * Transfer on the stack links HttpFetch() to the two callbacks: OnData() collects the body under
 * the size limit, and OnProgress() watches the caller's cancel flag. That flag must outlive the
 * call.
 */
#include "platform/kits/remote_config_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

struct CurlDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

// The sum is tested before appending, so body never grows past maxBytes. A body of exactly
// maxBytes is accepted.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.body.size() + n > t.maxBytes) {
    t.tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t.body.append(data, n);
  return n;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, reported below as a cancelled
// fetch.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  return t.cancel->load() ? 1 : 0;
}

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpFetchResult HttpFetch(const std::string& url, long timeoutMs, size_t maxBytes,
                          const std::atomic<bool>& cancel) {
  GlobalInitOnce();
  HttpFetchResult result;
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) {
    result.error = "could not start a transfer";
    return result;
  }
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancel = &cancel;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // we are on a worker thread
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // curl calls the progress function only when this is off; without it the cancel flag would go
  // unseen.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    // tooLarge is asked first because curl itself reports only a write error for it.
    if (transfer.tooLarge)
      result.error = "document larger than " + std::to_string(maxBytes) + " bytes";
    else if (code == CURLE_ABORTED_BY_CALLBACK)
      result.error = "fetch cancelled";
    else
      result.error = curl_easy_strerror(code);
    return result;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    result.error = "HTTP status " + std::to_string(status);
    return result;
  }
  result.ok = true;
  result.body = std::move(transfer.body);
  return result;
}

// Cuts the query and fragment, then the user info before the host. For "u:p@host/x?k=1" the cut
// leaves "u:p@host/x"; the slash is at 8 and the last '@' before it at 3, so four characters go
// and "host/x" remains. An '@' in the path stays.
std::string RedactUrl(const std::string& url) {
  std::string out = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = out.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t pathStart = out.find('/', hostStart);
  const size_t at = out.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}

}  // namespace platform
