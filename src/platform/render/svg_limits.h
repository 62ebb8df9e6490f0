#pragma once

#include <cstddef>
#include <string>

namespace wingle {

// How much a picture may hold before the rasteriser is given it: far beyond any of the game's art
// (a few hundred elements, a few thousand path numbers), and well inside what draws in a frame.
inline constexpr std::size_t max_svg_bytes = std::size_t{1} << 20;
inline constexpr std::size_t max_svg_elements = 10000;
inline constexpr std::size_t max_svg_path_numbers = 100000;  // in every d and points together

// True when the SVG text is within the limits; otherwise `problem` says which it passes.
bool svg_within_limits(const std::string& text, std::string& problem);

}  // namespace wingle
