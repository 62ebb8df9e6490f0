#pragma once

#include <string>

namespace wingle {

// A picture: an SVG file under assets/art, rasterised at the size it is drawn.
struct Sprite {
    std::string file;
    explicit operator bool() const { return !file.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace wingle
