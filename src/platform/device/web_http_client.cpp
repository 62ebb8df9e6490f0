/*
 * Runs each GET as a browser fetch and keeps its request in transfers_ until a callback settles
 * it. The static callbacks find the client through userData and meet in finish(), which reports
 * the status and releases the fetch. The body is not passed on.
 */
#include "platform/device/web_http_client.h"

#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>

#include "platform/device/device.h"
#include "platform/device/loopback_address.h"

namespace wingle {

WebHttpClient::WebHttpClient(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {}

WebHttpClient::~WebHttpClient() {
    for (auto& [fetch, request] : transfers_) {
        // Closing a running fetch can call onerror; with userData null that does nothing, so
        // transfers_ does not change during this loop.
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

HttpRequestHandle WebHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!UrlOpener::allowed(url)) {
        // Refusals come back as an already failed request, never as a null handle.
        request->fail("only http and https addresses are fetched");
        return request;
    }
    // Test and benchmark runs reach nothing outside this machine.
    if (const char* offline = std::getenv("WINGLE_OFFLINE");
        offline && *offline && !is_loopback_url(url)) {
        // An empty WINGLE_OFFLINE counts as not set.
        request->fail("this run is offline (WINGLE_OFFLINE is set)");
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(time_limit_.count());
    attr.onsuccess = &WebHttpClient::succeeded;
    attr.onerror = &WebHttpClient::failed;
    attr.userData = this;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        request->fail("the browser could not start the request");
        return request;
    }
    transfers_.emplace(fetch, request);
    return request;
}

void WebHttpClient::succeeded(emscripten_fetch_t* fetch) {
    if (auto* self = static_cast<WebHttpClient*>(fetch->userData)) self->finish(fetch, true);
}

void WebHttpClient::failed(emscripten_fetch_t* fetch) {
    if (auto* self = static_cast<WebHttpClient*>(fetch->userData)) self->finish(fetch, false);
}

void WebHttpClient::finish(emscripten_fetch_t* fetch, bool ok) {
    auto it = transfers_.find(fetch);
    if (it == transfers_.end()) return;
    HttpRequest& request = *it->second;
    // An error status such as 404 arrives through onerror but is still an answer, so it finishes
    // with 404; only status 0 fails.
    if (ok || fetch->status != 0) {
        request.finish(fetch->status);
    } else {
        // The browser tells a page no more than that (no name, refused, cut off or too slow).
        request.fail("no answer");
    }
    // Erased after the last use of request, which the entry may be keeping alive, and before the
    // close, so a callback from it would find no entry.
    transfers_.erase(it);
    emscripten_fetch_close(fetch);
}

}  // namespace wingle
