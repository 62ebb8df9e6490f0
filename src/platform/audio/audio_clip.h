#pragma once

#include <string>

namespace wingle {

// A sound: a WAV file under assets/sounds, decoded the first time it plays.
struct AudioClip {
    std::string file;
    explicit operator bool() const { return !file.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace wingle
