#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wingle {

// How much a picture may hold before the rasteriser is given it: far beyond any of the game's art
// (a few hundred elements, a few thousand path numbers), and well inside what draws in a frame.
inline constexpr std::size_t max_svg_bytes = std::size_t{1} << 20;
inline constexpr std::size_t max_svg_elements = 10000;
inline constexpr std::size_t max_svg_path_numbers = 100000;  // in every d and points together

// True when the SVG text is within the limits; otherwise `problem` says which it passes.
bool svg_within_limits(const std::string& text, std::string& problem);

// The text of an SVG file that is within the limits, read only as far as its size allows;
// otherwise nothing, and `problem` ends "<file> ..." as in "is missing (<path>)",
// "is too complex to draw: ..." or "cannot be drawn: it is not an SVG picture".
std::optional<std::string> read_svg_within_limits(const std::string& path, std::string& problem);

}  // namespace wingle
