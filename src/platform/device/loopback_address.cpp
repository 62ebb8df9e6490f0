#include "platform/device/loopback_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace wingle {

bool is_loopback_address(const std::string& host) {
    // inet_pton takes only the strict dotted-quad form ("127.1" and "0x7f.0.0.1" are names to it).
    if (in_addr v4{}; ::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&v6);
}

bool is_loopback_url(const std::string& url) {
    // A browser reads a backslash as a slash and drops tabs and newlines anywhere, so an address
    // with any of those could name another host than the one read here.
    const bool clean = std::none_of(
        url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == '\\' || c >= 0x7f; });
    std::size_t start = 0;
    if (url.rfind("http://", 0) == 0) {
        start = 7;
    } else if (url.rfind("https://", 0) == 0) {
        start = 8;
    }
    if (!clean || start == 0) return false;
    const auto end = url.find_first_of("/?#", start);
    std::string host =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const bool plain = std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == ':' || c == '[' || c == ']';
    });
    // Without the port; an IPv6 address keeps its brackets.
    const auto close = host.find(']');
    if (const auto port = host.find(':', close == std::string::npos ? 0 : close);
        port != std::string::npos)
        host.resize(port);
    return plain && is_loopback_address(host);
}

}  // namespace wingle
