#include "platform/device/system_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

namespace wingle {
namespace {

// Where the system's package manager puts shared libraries; the build names its multiarch
// folders first.
std::vector<std::string> system_library_folders() {
    std::vector<std::string> folders;
#ifdef WINGLE_LIBRARY_ARCH
    folders.push_back(std::string("/usr/lib/") + WINGLE_LIBRARY_ARCH);
    folders.push_back(std::string("/lib/") + WINGLE_LIBRARY_ARCH);
#endif
    for (const char* f : {"/usr/lib64", "/lib64", "/usr/lib", "/lib"}) folders.emplace_back(f);
    return folders;
}

class system_library_loader : public LibraryLoader {
  public:
    bool open(const std::string& soname, std::string& why) override {
        // A bare name would also be looked for in LD_LIBRARY_PATH; a full path is not.
        std::string looked_in;
        for (const std::string& folder : system_library_folders()) {
            const std::string path = folder + "/" + soname;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                looked_in += (looked_in.empty() ? "" : ", ") + folder;
                continue;
            }
            handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle_) return true;
            const char* error = ::dlerror();
            why = path + " cannot be loaded: " + (error ? error : "no reason given");
            return false;
        }
        why = soname + " is not installed (looked in " + looked_in + ")";
        return false;
    }

    void* find(const char* name) override { return handle_ ? ::dlsym(handle_, name) : nullptr; }

  private:
    void* handle_ = nullptr;  // never closed: libraries like GLib cannot be unloaded safely
};

}  // namespace

std::unique_ptr<LibraryLoader> make_system_library_loader() {
    return std::make_unique<system_library_loader>();
}

}  // namespace wingle
