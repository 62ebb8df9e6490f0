#pragma once

#include <string>

namespace wingle {

// A URL's host that names this machine without a resolver: a dotted quad in 127.0.0.0/8 or
// "[::1]". Any name ("localhost" among them) is false: looking it up may ask outside.
bool is_loopback_address(const std::string& host);

// An http(s) address whose host is such an address, written so plainly that every client reads
// the same host from it: no user name, escape, backslash, space or control character.
bool is_loopback_url(const std::string& url);

}  // namespace wingle
