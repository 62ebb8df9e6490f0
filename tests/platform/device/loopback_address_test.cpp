// Which addresses the offline switch lets a request reach: literal loopback ones only, on both
// the desktop's and the browser's HTTP client.
#include <gtest/gtest.h>

#include "platform/device/loopback_address.h"

namespace wingle::testing {
namespace {

TEST(LoopbackAddress, OnlyLiteralLoopbackAddressesCount) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"127.0.0.1", true},  {"127.1.2.3", true},           {"127.255.255.255", true},
        {"[::1]", true},      {"[0:0:0:0:0:0:0:1]", true},   {"127.example.com", false},
        {"localhost", false}, {"127.0.0.1.nip.io", false},   {"0x7f.0.0.1", false},
        {"127.1", false},     {"2130706433", false},         {"0177.0.0.1", false},
        {"128.0.0.1", false}, {"10.0.0.1", false},           {"::1", false},
        {"[::2]", false},     {"[::ffff:127.0.0.1]", false}, {"[::1", false},
        {"", false},          {"127.0.0.1 ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_loopback_address(c.host), c.loopback) << c.host;
}

TEST(LoopbackAddress, UrlCountsOnlyWhenItsHostIsPlainlyLoopback) {
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1/", true},
        {"http://127.0.0.1:8080/news?x=1#top", true},
        {"https://127.3.4.5", true},
        {"http://[::1]:9000/page", true},
        {"http://localhost:8080/", false},
        {"http://127.example.com/", false},
        {"http://127.0.0.1.nip.io/", false},
        {"http://0x7f.0.0.1/", false},
        // Another host hides behind a user name, a backslash (a slash to a browser) or a tab.
        {"http://127.0.0.1@example.com/", false},
        {"http://example.com\\@127.0.0.1/", false},
        {"http://example.com\t@127.0.0.1/", false},
        {"http:/\t/example.com/x://127.0.0.1/", false},
        {"http://127.0.0.%31/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_loopback_url(c.url), c.loopback) << c.url;
}

}  // namespace
}  // namespace wingle::testing
