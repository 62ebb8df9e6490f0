/*
 * Runs GET requests on one libcurl multi handle and reports only the status or a failure text,
 * never the body. A call to get checks the address, sets up an easy handle and files it in
 * transfers_ under that handle; poll moves the transfers on and hands each completed one to
 * finish, which settles the request and frees the handle. Requests refused up front come back
 * already failed, so callers handle one kind of result.
 */
#include "platform/device/curl_http_client.h"

#include <curl/curl.h>

#include <cstdlib>

#include <mutex>

#include "platform/app/identity.h"
#include "platform/device/device.h"
#include "platform/device/loopback_address.h"

namespace wingle {
namespace {

// The home screen's data is tiny; an answer far larger is cut off rather than read to its end.
constexpr std::size_t max_body_bytes = 64 * 1024;
constexpr long max_redirects = 3;

size_t count_body(char*, size_t size, size_t n, void* data) {
    auto& count = *static_cast<CurlHttpClient::transfer::body_count*>(data);
    count.received += size * n;  // the answer's body is never read, only counted
    // Exactly 65536 bytes still pass and one more does not. Returning less than was offered makes
    // libcurl abort the transfer with a write error, and too_big lets finish tell that from other
    // failures.
    count.too_big = count.received > max_body_bytes;
    return count.too_big ? 0 : size * n;
}

CURLM* as_multi(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {
    static std::once_flag once;
    // The global setup is done once per process, however many clients are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Easy handles leave the multi handle before either is cleaned up, the order libcurl asks for.
// Requests still under way are failed, so a holder of the shared handle doesn't wait for ever.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(as_multi(multi_), easy);
        curl_easy_cleanup(easy);
        t->request->fail("cancelled");
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(as_multi(multi_));
}

namespace {

bool offline() {
    const char* v = std::getenv("WINGLE_OFFLINE");
    return v && *v;
}

}  // namespace

HttpRequestHandle CurlHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!UrlOpener::allowed(url)) {
        request->fail("only http and https addresses are fetched");
        return request;
    }
    // Test and benchmark runs reach nothing outside this machine.
    const bool only_here = offline();
    if (only_here && !is_loopback_url(url)) {
        request->fail("this run is offline (WINGLE_OFFLINE is set)");
        return request;
    }
    // Without a multi handle no transfer is ever stored, so poll returns early and never passes
    // null to libcurl.
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        request->fail("the HTTP client could not start");
        return request;
    }
    // On the heap because libcurl keeps pointers to its body count and error buffer; moving the
    // owning pointer into the map leaves those addresses as they are.
    auto t = std::make_unique<transfer>();
    t->request = request;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (only_here) {
        // Nothing may take the request elsewhere: no redirect, no proxy from the environment.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // An empty string turns proxies off, whereas leaving the option unset would let libcurl
        // take one from the environment.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    } else {
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, max_redirects);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit_.count()));
    // Keeps libcurl from using signals for its timeouts, which could disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, count_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // libcurl keeps its own copy of the text.
    const std::string agent = identity().command + "/" + identity().version;
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    // On failure the handle isn't in the map yet, so it has to be freed here.
    if (curl_multi_add_handle(as_multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->fail("the HTTP client could not start the request");
        return request;
    }
    transfers_.emplace(easy, std::move(t));
    return request;
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(as_multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(as_multi(multi_), &left)) {
        // The message's fields are read before finish removes the handle, since libcurl may
        // invalidate the message at that point.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

void CurlHttpClient::finish(void* easy, int result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    HttpRequest& request = *it->second->request;
    // CURLE_OK means that an answer arrived, not that the server was content: a 404 also comes
    // here and is passed on as status 404.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
        request.finish(static_cast<int>(status));
    } else if (it->second->body.too_big) {
        request.fail("the answer is larger than " + std::to_string(max_body_bytes) +
                     " bytes; cut off");
    } else {
        const char* detail = it->second->error;
        // The error buffer holds the more exact text but may be empty, in which case the general
        // text for the code is used.
        request.fail(detail[0] ? detail : curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    curl_multi_remove_handle(as_multi(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    // Comes last because erasing destroys the transfer, which owns the error buffer and holds a
    // reference to the request used above.
    transfers_.erase(it);
}

}  // namespace wingle
