/*
 * Gives a test its own temporary folder, with helpers that write and read whole files in it by
 * name. The folder is made on construction and deleted with its contents on destruction; copying
 * is disabled, so two objects never delete the same one.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace wingle::testing {

// A fresh folder of the test's own, gone when the test ends.
struct scratch_folder {
    scratch_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wingle-device-XXXXXX").string();
        // mkdtemp fills in the X's inside `pattern`, which is why path is taken from it
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~scratch_folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text can be read back
        // at once.
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string path;
};

}  // namespace wingle::testing
