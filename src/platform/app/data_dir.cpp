/*
 * Works out the per-user folders for data and cache from the environment, the password database
 * and the registered identity, and checks who may write in a folder. Both lookups prefer an
 * absolute XDG variable and then fall back to the home folder. They only build paths and create
 * nothing. The identity has to be registered before they are called, or the paths carry its
 * default names.
 */
#include "platform/app/data_dir.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/app/identity.h"

namespace wingle {
namespace {

// Makes an unset variable look like an empty one, so callers need a single test.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string home() {
    // A relative HOME is passed over like an empty one, in favour of the password entry of the
    // effective user; an empty result means neither gave an absolute path.
    std::string h = env("HOME");
    if (!h.empty() && h[0] == '/') return h;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

// A group of one: the user's own group of the same name with no other members.
bool private_group(gid_t gid, uid_t owner) {
    const passwd* pw = ::getpwuid(owner);
    // The group must be the owner's primary group, bear the owner's name and list nobody else as a
    // member. A failed lookup of either record counts as not private.
    if (!pw || pw->pw_gid != gid) return false;
    const std::string user = pw->pw_name ? pw->pw_name : "";
    const group* gr = ::getgrgid(gid);
    if (!gr || user != (gr->gr_name ? gr->gr_name : "")) return false;
    for (char** m = gr->gr_mem; m && *m; ++m) {
        if (user != *m) return false;
    }
    return true;
}

// The per-user folders, the data folder's and the cache's alike, are named after the game's
// registered identity: <base>/org/app, as SDL's pref path had it.
std::string identity_folder() {
    return identity().data_org + "/" + identity().data_app;
}

}  // namespace

std::string cache_dir_for(const std::string& data_dir, bool data_dir_given) {
    if (data_dir_given) return data_dir + "/cache";
    const std::string xdg = env("XDG_CACHE_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/" + identity_folder();
    const std::string h = home();
    if (!h.empty()) return h + "/.cache/" + identity_folder();
    // Reached without a home folder; the cache then goes below the data folder, which may still be
    // known through XDG_DATA_HOME.
    return data_dir + "/cache";
}

std::string default_data_dir(std::string& error) {
    const std::string xdg = env("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to "data", a relative path, this is skipped, and HOME=/home/u gives
    // /home/u/.local/share/game/game under the default identity.
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/" + identity_folder();
    const std::string h = home();
    if (h.empty()) {
        error = "there is no home folder (HOME is unset and the user has none)";
        return {};
    }
    return h + "/.local/share/" + identity_folder();
}

bool data_dir_is_private(const std::string& dir, std::string& problem) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        problem = "it belongs to another user";
        return false;
    }
    // In a sticky folder users may add files but not remove or rename those of others, so the bit
    // lifts both write checks below: a user's own folder passes with mode 1777 and fails with
    // 0777.
    const bool sticky = (st.st_mode & S_ISVTX) != 0;
    if ((st.st_mode & S_IWOTH) && !sticky) {
        problem = "every user may write in it";
        return false;
    }
    // Mode 0775 is common where each user has a group of their own, so it passes when
    // private_group agrees. The owner is already known to be the effective user here.
    if ((st.st_mode & S_IWGRP) && !sticky && !private_group(st.st_gid, st.st_uid)) {
        problem = "other users of its group may write in it";
        return false;
    }
    return true;
}

}  // namespace wingle
