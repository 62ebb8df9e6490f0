/*
 * Creates a folder on demand and confirms that the path really is one; a folder that already
 * exists keeps its permissions.
 */
#include "platform/app/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wingle::data_folder {

bool make(const std::string& dir, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        fs::create_directories(fs::path(dir).parent_path(), ec);
        // Parents get default permissions and only the last folder gets 0700. An error in making
        // the parents shows up here as mkdir's own. EEXIST is accepted because another process may
        // have created the path meanwhile; the check below then decides.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = std::strerror(errno);
            return false;
        }
    }
    if (!fs::is_directory(dir, ec)) {
        problem = ec ? ec.message() : std::string("it is not a folder");
        return false;
    }
    return true;
}

}  // namespace wingle::data_folder
