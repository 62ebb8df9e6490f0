#include "platform/device/web_http_client.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/device/device.h"

namespace wingle {
namespace {

// The host of an http(s) address, lower case, without brackets or port.
std::string host_of(const std::string& url) {
    const auto start = url.find("://") + 3;
    auto end = url.find_first_of("/?#", start);
    std::string host =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[') {
        host = host.substr(1, host.find(']') - 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host.resize(colon);
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool is_loopback(const std::string& url) {
    const std::string host = host_of(url);
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

WebHttpClient::WebHttpClient(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {}

WebHttpClient::~WebHttpClient() {
    for (auto& [fetch, request] : transfers_) {
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

HttpRequestHandle WebHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!UrlOpener::allowed(url)) {
        request->fail("only http and https addresses are fetched");
        return request;
    }
    // Test and benchmark runs reach nothing outside this machine.
    if (const char* offline = std::getenv("WINGLE_OFFLINE");
        offline && *offline && !is_loopback(url)) {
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
    if (ok || fetch->status != 0) {
        request.finish(fetch->status);
    } else {
        // The browser tells a page no more than that (no name, refused, cut off or too slow).
        request.fail("no answer");
    }
    transfers_.erase(it);
    emscripten_fetch_close(fetch);
}

}  // namespace wingle
