#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/process.h"

namespace wingle::testing {

// A copy of the build's asset folder that a test may break file by file. Files are linked, not
// copied, until a test changes one. The settings' news address is blanked so that the game run by
// a test never reaches for the network.
class asset_copy {
  public:
    asset_copy() {
        namespace fs = std::filesystem;
        const fs::path from = WINGLE_BUILD_ASSET_DIR;
        for (auto it = fs::recursive_directory_iterator(from);
             it != fs::recursive_directory_iterator(); ++it) {
            const fs::path to = path() + "/" + fs::relative(it->path(), from).string();
            if (it->is_directory()) {
                fs::create_directories(to);
            } else {
                fs::create_symlink(it->path(), to);
            }
        }
        std::ifstream in(from / "settings.json");
        auto settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_object()) {
            settings["data_url"] = "";
            write("settings.json", settings.dump(2));
        }
    }

    const std::string& path() const { return root_.path; }

    void remove(const std::string& file) { std::filesystem::remove(path() + "/" + file); }
    void write(const std::string& file, const std::string& text) {
        remove(file);
        std::ofstream(path() + "/" + file, std::ios::binary) << text;
    }

  private:
    temp_dir root_;
};

}  // namespace wingle::testing
