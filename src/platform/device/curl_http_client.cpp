/*
 * Performs GET requests through a libcurl loaded at run time and reports each outcome on the
 * request's handle. get() refuses a request at once, starts it with begin(), or parks it in
 * waiting_ while a background thread opens the library. poll() notices when that opening has
 * ended, starts the parked requests in their order, drives the transfers and passes completed ones
 * to finish(). The client's members have no lock, so get(), poll() and the destructor belong on
 * one thread; begin() relies on library_ready() having returned true.
 */
#include "platform/device/curl_http_client.h"

#include <curl/curl.h>

#include <cstdlib>
#include <system_error>

#include "platform/app/identity.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/loopback_address.h"
#include "platform/device/system_library.h"

namespace wingle {

// The part of libcurl this client calls, found in the library when it is opened.
struct curl_functions {
    // decltype takes only the types from curl's header, so calls through the table are
    // type-checked without linking against libcurl.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    // Variadic: each value must have exactly the type libcurl reads for that option, hence 1L and
    // not 1 for numeric ones.
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;

    // Stops at the first function not found and leaves the later pointers null, so the table is
    // usable only after true.
    bool find_in(LibraryLoader& l, std::string& why) {
        return find_function(l, "curl_global_init", global_init, why) &&
               find_function(l, "curl_multi_init", multi_init, why) &&
               find_function(l, "curl_multi_cleanup", multi_cleanup, why) &&
               find_function(l, "curl_multi_add_handle", multi_add_handle, why) &&
               find_function(l, "curl_multi_remove_handle", multi_remove_handle, why) &&
               find_function(l, "curl_multi_perform", multi_perform, why) &&
               find_function(l, "curl_multi_info_read", multi_info_read, why) &&
               find_function(l, "curl_easy_init", easy_init, why) &&
               find_function(l, "curl_easy_cleanup", easy_cleanup, why) &&
               find_function(l, "curl_easy_setopt", easy_setopt, why) &&
               find_function(l, "curl_easy_getinfo", easy_getinfo, why) &&
               find_function(l, "curl_easy_strerror", easy_strerror, why);
    }
};

namespace {

// Debian's libcurl4 (the OpenSSL flavour), which the package depends on.
constexpr const char* curl_soname = "libcurl.so.4";

// The home screen's data is tiny; an answer far larger is cut off rather than read to its end.
constexpr std::size_t max_body_bytes = 64 * 1024;
constexpr long max_redirects = 3;

// Returning fewer bytes than were handed over makes libcurl abort the transfer, and finish() then
// reads too_big to explain it. With 60000 bytes counted, a chunk of 10000 gives 70000, above
// 65536, so 0 is returned; exactly 65536 still passes.
size_t count_body(char*, size_t size, size_t n, void* data) {
    auto& count = *static_cast<CurlHttpClient::transfer::body_count*>(data);
    count.received += size * n;  // the answer's body is never read, only counted
    count.too_big = count.received > max_body_bytes;
    return count.too_big ? 0 : size * n;
}

CURLM* as_multi(void* m) {
    return static_cast<CURLM*>(m);
}

std::shared_ptr<const curl_functions> open_curl(LibraryLoader& library, std::string& why) {
    auto curl = std::make_shared<curl_functions>();
    std::string problem;
    if (!library.open(curl_soname, problem) || !curl->find_in(library, problem)) {
        why = std::string(curl_soname) + ": " + problem;
        return nullptr;
    }
    if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        why = std::string(curl_soname) + " did not start";
        return nullptr;
    }
    return curl;
}

// The system's libcurl, opened once for the whole process.
std::shared_ptr<const curl_functions> system_curl(std::string& why) {
    // The static is initialised once, even if several clients' threads arrive together. A failure
    // is kept too: later calls get the same null and reason without another try.
    static const auto opened = [] {
        std::pair<std::shared_ptr<const curl_functions>, std::string> r;
        r.first = open_curl(*make_system_library_loader(), r.second);
        return r;
    }();
    why = opened.second;
    return opened.first;
}

// A variable that is set but empty counts as not offline.
bool offline() {
    const char* v = std::getenv("WINGLE_OFFLINE");
    return v && *v;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds time_limit,
                               std::shared_ptr<LibraryLoader> library)
    : time_limit_(time_limit), library_(std::move(library)) {}

CurlHttpClient::~CurlHttpClient() {
    // The future is valid only from the start of the opening until library_ready() takes its
    // result, so this waits just when the client goes away in between. curl_ is then still null
    // and transfers_ empty.
    if (opening_.valid()) opening_.wait();
    for (auto& request : waiting_) request->fail("cancelled");
    for (auto& [easy, t] : transfers_) {
        // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle
        // goes last. The transfers are freed after that, because the easy handles point into them.
        curl_->multi_remove_handle(as_multi(multi_), easy);
        curl_->easy_cleanup(easy);
        t->request->fail("cancelled");
    }
    transfers_.clear();
    if (multi_) curl_->multi_cleanup(as_multi(multi_));
}

// True once opening libcurl has come to an end, either way; the first call starts it.
bool CurlHttpClient::library_ready() {
    if (opened_) return true;
    // Captures a copy of the pointer instead of `this`, so the opening thread touches no member.
    auto open = [library = library_] {
        opened o;
        o.curl = library ? open_curl(*library, o.why) : system_curl(o.why);
        return o;
    };
    if (!opening_.valid()) {
        try {
            opening_ = std::async(std::launch::async, open);
            return false;
        } catch (const std::system_error&) {
            // No thread could be started: wait_for() below then reports deferred, not timeout, and
            // get() runs the opening on this thread, blocking until it is done.
            opening_ = std::async(std::launch::deferred, open);
        }
    }
    if (opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    // get() leaves the future invalid; from here on opened_ answers every later call at the top.
    opened_ = opening_.get();
    curl_ = opened_->curl;
    if (curl_) multi_ = curl_->multi_init();
    if (!curl_) {
        Log::warning("no web requests can be made: " + opened_->why);
    } else if (!multi_) {
        Log::warning("no web requests can be made: libcurl did not start");
    }
    return true;
}

HttpRequestHandle CurlHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!UrlOpener::allowed(url)) {
        request->fail("only http and https addresses are fetched");
        return request;
    }
    // Test and benchmark runs reach nothing outside this machine.
    if (offline() && !is_loopback_url(url)) {
        request->fail("this run is offline (WINGLE_OFFLINE is set)");
        return request;
    }
    // This call may itself notice that the opening has ended; the request then starts ahead of
    // those in waiting_, which begin at the next poll().
    if (library_ready()) {
        begin(request);
    } else {
        waiting_.push_back(request);
    }
    return request;
}

void CurlHttpClient::begin(const HttpRequestHandle& request) {
    if (!curl_) {
        request->fail("the HTTP client cannot start: " + opened_->why);
        return;
    }
    // A missing multi handle takes the same failure path as a failed easy_init().
    CURL* easy = multi_ ? curl_->easy_init() : nullptr;
    if (!easy) {
        request->fail("the HTTP client could not start");
        return;
    }
    const curl_functions& c = *curl_;
    auto t = std::make_unique<transfer>();
    t->request = request;
    c.easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    c.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    c.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (offline()) {
        // Nothing may take the request elsewhere: no redirect, no proxy from the environment.
        c.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        c.easy_setopt(easy, CURLOPT_PROXY, "");
        c.easy_setopt(easy, CURLOPT_NOPROXY, "*");
    } else {
        c.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        c.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(easy, CURLOPT_MAXREDIRS, max_redirects);
    }
    c.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit_.count()));
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a process with several
    // threads.
    c.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(easy, CURLOPT_WRITEFUNCTION, count_body);
    // libcurl keeps these pointers for the whole transfer. The transfer lives on the heap, so its
    // address stays the same when `t` moves into the map.
    c.easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    c.easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // libcurl keeps its own copy of the text.
    const std::string agent = identity().command + "/" + identity().version;
    c.easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    // A handle that was not added never enters transfers_, so it has to be cleaned up here.
    if (c.multi_add_handle(as_multi(multi_), easy) != CURLM_OK) {
        c.easy_cleanup(easy);
        request->fail("the HTTP client could not start the request");
        return;
    }
    transfers_.emplace(easy, std::move(t));
}

void CurlHttpClient::poll() {
    // With nothing waiting, library_ready() is not called, so polling alone never opens libcurl.
    if (!waiting_.empty() && library_ready()) {
        const auto asked = std::move(waiting_);
        waiting_.clear();
        for (const auto& request : asked) begin(request);
    }
    // Also protects the calls below from a null curl_: without libcurl no transfer is ever stored.
    if (transfers_.empty()) return;
    int running = 0;
    curl_->multi_perform(as_multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multi_info_read(as_multi(multi_), &left)) {
        // The message is invalid once its handle is removed, so finish() gets the values it needs
        // as arguments.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

void CurlHttpClient::finish(void* easy, int result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    HttpRequest& request = *it->second->request;
    // CURLE_OK means the exchange completed, whatever the status: a 404 also ends in
    // request.finish(404).
    if (result == CURLE_OK) {
        long status = 0;
        curl_->easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
        request.finish(static_cast<int>(status));
    } else if (it->second->body.too_big) {
        request.fail("the answer is larger than " + std::to_string(max_body_bytes) +
                     " bytes; cut off");
    } else {
        // The buffer starts zeroed, so an empty one means libcurl wrote no detail and the general
        // text for the code is used.
        const char* detail = it->second->error;
        request.fail(detail[0] ? detail : curl_->easy_strerror(static_cast<CURLcode>(result)));
    }
    curl_->multi_remove_handle(as_multi(multi_), static_cast<CURL*>(easy));
    curl_->easy_cleanup(static_cast<CURL*>(easy));
    // Erased last: the transfer owns the error buffer and byte count that the easy handle pointed
    // to.
    transfers_.erase(it);
}

}  // namespace wingle
