#include "platform/app/instance_bell.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/fnv.h"

namespace wingle {
namespace {

// An abstract socket (no file to leave behind or to be swapped), named after the user and the
// folder's real path, so two spellings of one folder meet and two folders never do.
sockaddr_un address_of(const std::string& dir, socklen_t& length) {
    char resolved[PATH_MAX];
    const std::string real = realpath(dir.c_str(), resolved) ? std::string(resolved) : dir;
    Fnv1a h;
    h.bytes(real.data(), real.size());
    const std::string name =
        "instance-bell/" + std::to_string(getuid()) + "/" + Fnv1a::hex_of(h.value());
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

}  // namespace

std::unique_ptr<InstanceBell> InstanceBell::listen(const std::string& dir) {
    socklen_t length = 0;
    const sockaddr_un a = address_of(dir, length);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), length) != 0 || ::listen(fd, 4) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceBell>(new InstanceBell(fd));
}

bool InstanceBell::ring(const std::string& dir) {
    socklen_t length = 0;
    const sockaddr_un a = address_of(dir, length);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool heard = connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0;
    close(fd);
    return heard;
}

InstanceBell::~InstanceBell() {
    close(fd_);
}

bool InstanceBell::rung() {
    bool rung = false;
    for (;;) {
        const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) break;
        // Another user's process may reach an abstract name too; only our own counts.
        ucred who{};
        socklen_t size = sizeof who;
        if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &who, &size) == 0 && who.uid == getuid())
            rung = true;
        close(peer);
    }
    return rung;
}

}  // namespace wingle
