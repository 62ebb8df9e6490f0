// GET requests through libcurl, against a tiny server of the test's own on the loopback address.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/curl_http_client.h"
#include "platform/device/device.h"
#include "platform/device/system_library.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

using namespace std::chrono_literals;

// Listens on 127.0.0.1 and answers each connection with `reply` (or with nothing, when silent).
class loopback_server {
  public:
    // The socket already listens when the constructor returns, so a client may connect at once:
    // the kernel queues the connection until serve() accepts it. The reply is fixed here, so a
    // test that needs another answer builds another server.
    explicit loopback_server(std::string reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port, so tests running side by side do not collide;
        // getsockname() then tells which one was given.
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 4) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the members that serve() reads have been set.
        thread_ = std::thread([this] { serve(); });
    }
    // The flag goes up first, then the shutdown wakes a thread blocked in accept(), and serve()
    // returns. The join also waits for a connection still being served, so a silent server needs
    // its client to hang up first; declaring the client after the server gives that order.
    ~loopback_server() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path = "/page") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, including one that closes before its request is complete. Each
    // connection gets at most one reply, so a kept-open connection cannot hide a second request.
    int requests() const { return requests_; }

  private:
    void serve() {
        while (!stopping_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buf[1024];
            // A request may arrive in pieces, so the blank line that ends its headers is sought in
            // all the text so far, not just in the last read.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            // Counted before the reply goes out, so a test that has its answer already sees this
            // request in requests().
            ++requests_;
            if (silent_) {
                // Takes in whatever else comes without replying, until the client hangs up and
                // read() returns 0.
                while (!stopping_ && ::read(client, buf, sizeof buf) > 0) {
                }
            } else {
                // A client that stops reading must not end the test with SIGPIPE.
                [[maybe_unused]] auto w =
                    ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic, as is the counter, because the test's thread and the serving thread both use them
    // without a lock.
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// The length of 5 matches "hello", and "Connection: close" announces what serve() does after each
// reply.
std::string answer(int status, const std::string& reason) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
}

// A port on which nothing listens: bound once, then closed.
int closed_port() {
    // The socket is bound but never listens. Once it is closed, a connection to the port is
    // refused, unless another program takes the port in the meantime.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Polls as a frame would until the request is done; bounded so a fault fails instead of hanging.
void poll_until_done(HttpClient& client, const HttpRequest& request) {
    // When the time runs out this simply returns, and the caller's checks on the request report
    // the failure. The steady clock keeps the bound right if the system time is changed.
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!request.done() && std::chrono::steady_clock::now() < give_up) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
}

// Stands in for the home screen's routine: one GET, then one log line naming the request.
struct Fetcher : Component {
    // Read no earlier than start(), which runs in a frame, so a test can set it after adding the
    // component and before the first frame.
    std::string url;
    // Null until the routine has made its request, so the tests check it before they call done().
    // It is kept here so that they can inspect the result after the routine ends.
    HttpRequestHandle request;
    void start() override { start_routine(fetch()); }
    Routine fetch() {
        request = engine().device().http().get(url);
        while (!request->done()) co_await next_frame();
        // Reached for a failed request as well as a successful one, since the loop waits for
        // done() and not for success.
        Log::info("data: " + request->describe());
    }
};

// A complete answer is not yet a success: 404 and 500 arrive as whole as 200 does, but count as
// failures, and status() still gives their number.
TEST(CurlHttpClient, AnswersBecomeSuccessOrFailureByStatus) {
    struct row {
        int status;
        const char* reason;
        bool succeeded;
    };
    for (const row& r : {row{200, "OK", true}, row{204, "No Content", true},
                         row{404, "Not Found", false}, row{500, "Server Error", false}}) {
        SCOPED_TRACE(r.status);
        loopback_server server(answer(r.status, r.reason));
        CurlHttpClient client;
        auto request = client.get(server.url());
        // No poll has run yet, and a request to a reachable server finishes only through poll().
        EXPECT_FALSE(request->done()) << "get() must not wait for the answer";
        poll_until_done(client, *request);
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->succeeded(), r.succeeded);
        EXPECT_EQ(request->status(), r.status);
        EXPECT_NE(request->describe().find(server.url()), std::string::npos);
        EXPECT_NE(request->describe().find(std::to_string(r.status)), std::string::npos);
    }
}

// With no HTTP answer there is no status to report, so status() stays 0 and the reason is found in
// error().
TEST(CurlHttpClient, ClosedPortFailsWithAReason) {
    CurlHttpClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
    auto request = client.get(url);
    poll_until_done(client, *request);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins and leaves the reason after it open.
    EXPECT_EQ(request->describe().rfind("GET " + url + " failed: ", 0), 0u) << request->describe();
}

TEST(CurlHttpClient, ASilentServerRunsIntoTheTimeLimit) {
    loopback_server server("", /*silent=*/true);
    // The connection succeeds and the request is read, so only this limit can end the wait. At 300
    // ms it lies far below the 20 s after which poll_until_done() gives up.
    CurlHttpClient client(300ms);
    auto request = client.get(server.url());
    poll_until_done(client, *request);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
}

TEST(CurlHttpClient, AnOfflineRunReachesOnlyThisMachine) {
    const char* before = std::getenv("WINGLE_OFFLINE");
    // Copied because setenv() may invalidate the text that getenv() returned. From here on the old
    // pointer serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    // Set before the client is built, so the switch is in force for its construction and for its
    // requests.
    setenv("WINGLE_OFFLINE", "1", 1);
    loopback_server server(answer(200, "OK"));
    CurlHttpClient client;
    auto away = client.get("https://news.example.org/folder");
    EXPECT_TRUE(away->done()) << "refused at once, nothing is looked up";
    EXPECT_FALSE(away->succeeded());
    EXPECT_NE(away->error().find("offline"), std::string::npos) << away->error();
    auto here = client.get(server.url());
    poll_until_done(client, *here);
    EXPECT_TRUE(here->succeeded()) << here->describe();
    if (before) {
        setenv("WINGLE_OFFLINE", saved.c_str(), 1);
    } else {
        unsetenv("WINGLE_OFFLINE");
    }
}

// The target is a full URL and the body is empty, so a client that does not follow the redirect is
// left with a bare 302.
std::string redirect_to(const std::string& where) {
    return "HTTP/1.1 302 Found\r\nLocation: " + where +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Sets an environment variable for as long as it lives, then puts back what was there.
struct scoped_env {
    // A null value removes the variable for the duration. The name is kept as a pointer and must
    // outlive this object, as a literal does; setenv() copies the value, so that may be a
    // temporary string.
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) before_ = was;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~scoped_env() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }
    const char* name_;
    // Empty when the variable was not set, which differs from set to an empty text: the first is
    // removed again, the second is put back.
    std::optional<std::string> before_;
};

TEST(CurlHttpClient, AnOfflineRunFollowsNoRedirectUsesNoProxyAndResolvesNoName) {
    scoped_env offline("WINGLE_OFFLINE", "1");
    loopback_server elsewhere(answer(200, "OK"));
    // A proxy from the environment would see every request.
    loopback_server proxy(answer(200, "OK"));
    scoped_env http_proxy("http_proxy", proxy.url("").c_str());
    scoped_env all_proxy("ALL_PROXY", proxy.url("").c_str());
    loopback_server redirecting(redirect_to(elsewhere.url()));
    CurlHttpClient client;
    auto request = client.get(redirecting.url());
    poll_until_done(client, *request);
    // The redirecting server is on loopback and may be asked, so its own 302 is the final answer,
    // and that counts as a failure. The three counters then show where connections really went.
    EXPECT_FALSE(request->succeeded()) << request->describe();
    EXPECT_NE(request->describe().find("302"), std::string::npos) << request->describe();
    EXPECT_EQ(redirecting.requests(), 1);
    EXPECT_EQ(elsewhere.requests(), 0) << "the redirect was followed";
    EXPECT_EQ(proxy.requests(), 0) << "the proxy was asked";

    // Names are never looked up, whatever they look like; literal loopback addresses are asked.
    for (const std::string url : {"http://localhost:1/", "http://127.0.0.1.example.org/",
                                  "http://127.example.org/", "http://[::ffff:8.8.8.8]/"}) {
        // The first three are host names, though two begin like a loopback address; the last is a
        // literal address, but of another machine. Each is judged by its text, so the refusal is
        // there before any poll.
        auto named = client.get(url);
        EXPECT_TRUE(named->done()) << url << ": refused at once";
        EXPECT_NE(named->error().find("offline"), std::string::npos) << url;
    }
    auto other_loopback = client.get("http://127.3.4.5:" + std::to_string(closed_port()) + "/");
    EXPECT_FALSE(other_loopback->done()) << "127.0.0.0/8 is this machine";
    // Only the start of this request matters, so it is run to its end and its outcome is left
    // unchecked.
    poll_until_done(client, *other_loopback);
}

TEST(CurlHttpClient, OnlineRedirectsGoToHttpsOnlyAndABigAnswerIsCutOff) {
    scoped_env online("WINGLE_OFFLINE", nullptr);
    // For libcurl a lone asterisk switches proxies off for all hosts, so a proxy set on the
    // machine running the tests cannot come between client and server.
    scoped_env no_proxy("no_proxy", "*");
    loopback_server elsewhere(answer(200, "OK"));
    loopback_server redirecting(redirect_to(elsewhere.url()));
    CurlHttpClient client;
    auto request = client.get(redirecting.url());
    poll_until_done(client, *request);
    EXPECT_FALSE(request->succeeded()) << request->describe();
    EXPECT_EQ(elsewhere.requests(), 0) << "a redirect to plain http was followed";

    // 1 << 20 is 1,048,576 bytes, 16 times the 65,536 the client accepts, so the cut comes long
    // before the body ends.
    const std::string body(1 << 20, 'x');
    loopback_server big("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
    auto huge = client.get(big.url());
    poll_until_done(client, *huge);
    EXPECT_FALSE(huge->succeeded());
    EXPECT_NE(huge->error().find("larger than 65536 bytes; cut off"), std::string::npos)
        << huge->describe();
}

// Other schemes and a URL without one are refused inside get(): the request is done although
// poll() is never called.
TEST(CurlHttpClient, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
        SCOPED_TRACE(url);
        CurlHttpClient client;
        auto request = client.get(url);
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->succeeded());
    }
}

TEST(CurlHttpClient, EngineFramesCarryTheRequestToItsLogLine) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        loopback_server server(answer(200, "OK"));
        Harness h(Harness::bare);
        // The client has to be in place before the first frame, because the Fetcher takes
        // whichever one the device holds when its routine runs.
        h.engine().device().set_http(std::make_unique<CurlHttpClient>());
        auto& fetcher = h.engine().create("Fetcher").add<Fetcher>();
        fetcher.url =
            reachable ? server.url() : "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
        const auto give_up = std::chrono::steady_clock::now() + 20s;
        // Waits for the log line and not for done(), since the routine writes it only when it is
        // resumed after the request has finished. Nothing here calls poll(), so the frames have to
        // drive the client.
        while (!h.logged("data: GET ") && std::chrono::steady_clock::now() < give_up) {
            h.frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(fetcher.request && fetcher.request->done());
        EXPECT_EQ(fetcher.request->succeeded(), reachable);
        EXPECT_TRUE(h.logged("data: " + fetcher.request->describe()));
        // The server runs in both rounds, so a count of 0 shows that the unreachable URL did not
        // end up at it.
        EXPECT_EQ(server.requests(), reachable ? 1 : 0);
    }
}

// A system without libcurl, or with one that lacks the functions asked for.
struct absent_library : LibraryLoader {
    // With `opens` false, open() fails and gives the reason; with it true, open() succeeds but
    // find() returns null for every name, which moves the failure to the first function looked up.
    explicit absent_library(bool opens) : opens_(opens) {}
    bool open(const std::string& soname, std::string& why) override {
        if (!opens_) why = soname + " is not installed";
        return opens_;
    }
    void* find(const char*) override { return nullptr; }
    bool opens_;
};

TEST(CurlHttpClient, WithoutLibcurlARequestFailsAsWithoutANetwork) {
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "a library without its functions" : "no library");
        Harness h(Harness::bare);
        h.engine().device().set_http(
            std::make_unique<CurlHttpClient>(10s, std::make_shared<absent_library>(opens)));
        auto& fetcher = h.engine().create("Fetcher").add<Fetcher>();
        fetcher.url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
        const auto give_up = std::chrono::steady_clock::now() + 20s;
        while (!h.logged("data: GET ") && std::chrono::steady_clock::now() < give_up) {
            h.frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(fetcher.request && fetcher.request->done());
        EXPECT_FALSE(fetcher.request->succeeded());
        EXPECT_EQ(fetcher.request->status(), 0);
        // The client names the library in front of either reason, so without the library the name
        // appears twice: "libcurl.so.4: libcurl.so.4 is not installed".
        const std::string why =
            opens ? "it has no function curl_global_init" : "libcurl.so.4 is not installed";
        EXPECT_TRUE(h.logged("data: GET " + fetcher.url +
                             " failed: the HTTP client cannot start: " + "libcurl.so.4: " + why))
            << fetcher.request->describe();
        EXPECT_TRUE(h.logged("no web requests can be made: libcurl.so.4: " + why));

        // Once known to be missing, a request fails at once.
        auto again = h.engine().device().http().get(fetcher.url);
        EXPECT_TRUE(again->done());
        EXPECT_FALSE(again->succeeded());
    }
}

// The answer is chosen when poll() runs, not when get() is called: the first request is made
// before answer_with is set to 200 and still succeeds with the second. A value of 0 makes a
// request finish as failed, and answered requests stay in the list, hence 3 at the end.
TEST(RecordingHttpClient, AnswersOnlyWhenTold) {
    RecordingHttpClient client;
    auto held = client.get("https://example.org/a");
    client.poll();
    EXPECT_FALSE(held->done());
    client.answer_with = 200;
    auto second = client.get("https://example.org/b");
    client.poll();
    EXPECT_TRUE(held->succeeded());
    EXPECT_TRUE(second->succeeded());
    client.answer_with = 0;
    auto failed = client.get("https://example.org/c");
    client.poll();
    EXPECT_TRUE(failed->done());
    EXPECT_FALSE(failed->succeeded());
    EXPECT_EQ(client.requests.size(), 3u);
}

}  // namespace
}  // namespace wingle::testing
