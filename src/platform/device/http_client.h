#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wingle {

// One GET request. The client that made it fills it in when it finishes; the game only watches.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return state_ != state::pending; }
    // Finished with an HTTP status of 200 to 299.
    bool succeeded() const { return state_ == state::succeeded; }
    int status() const { return status_; }               // 0 when no answer came
    const std::string& error() const { return error_; }  // empty unless it failed
    // "GET <url> (pending)", "GET <url>: 200", "GET <url> failed: <why>": for one log line.
    std::string describe() const;

    void finish(int status);
    void fail(std::string why);

  private:
    enum class state { pending, succeeded, failed };
    std::string url_;
    state state_ = state::pending;
    int status_ = 0;
    std::string error_;
};

using HttpRequestHandle = std::shared_ptr<HttpRequest>;

// Fetches web pages without blocking: get() returns at once, poll() moves the transfers on once a
// frame. Only http and https addresses are fetched; anything else fails at once.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpRequestHandle get(const std::string& url) = 0;
    virtual void poll() {}
};

// Keeps every request and answers only when told: finish()/fail() on a request, or `answer_with`
// (a status; 0 for a failed connection) at the next poll.
class RecordingHttpClient : public HttpClient {
  public:
    HttpRequestHandle get(const std::string& url) override;
    void poll() override;

    std::vector<HttpRequestHandle> requests;
    std::optional<int> answer_with;
};

}  // namespace wingle
