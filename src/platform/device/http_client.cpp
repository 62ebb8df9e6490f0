/*
 * Tracks the outcome of a request and provides a client that answers on demand. A request starts
 * pending until finish() or fail() settles it. The recording client shares each request with its
 * caller, so what poll() settles shows up in the handle the game watches.
 */
#include "platform/device/http_client.h"

#include "platform/device/device.h"

namespace wingle {

std::string HttpRequest::describe() const {
    switch (state_) {
        case state::pending:
            return "GET " + url_ + " (pending)";
        case state::succeeded:
            return "GET " + url_ + ": " + std::to_string(status_);
        case state::failed:
            break;
    }
    return "GET " + url_ + " failed: " + error_;
}

void HttpRequest::finish(int status) {
    status_ = status;
    // 204 succeeds; 304 fails but keeps its status.
    if (status >= 200 && status < 300) {
        state_ = state::succeeded;
    } else {
        state_ = state::failed;
        error_ = "HTTP status " + std::to_string(status);
    }
}

void HttpRequest::fail(std::string why) {
    state_ = state::failed;
    error_ = std::move(why);
}

HttpRequestHandle RecordingHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!UrlOpener::allowed(url)) request->fail("only http and https addresses are fetched");
    requests.push_back(request);
    return request;
}

void RecordingHttpClient::poll() {
    if (!answer_with) return;
    for (auto& r : requests) {
        // Requests already settled, refused addresses among them, keep their outcome.
        if (r->done()) continue;
        if (*answer_with == 0) {
            r->fail("no connection");
        } else {
            r->finish(*answer_with);
        }
    }
}

}  // namespace wingle
