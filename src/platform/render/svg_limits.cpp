#include "platform/render/svg_limits.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace wingle {
namespace {

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The numbers of an attribute's value, from `at` to its closing quote.
std::size_t numbers_in_value(const std::string& text, std::size_t at, char quote) {
    std::size_t n = 0;
    bool in_number = false;
    for (; at < text.size() && text[at] != quote; ++at) {
        const bool part = is_digit(text[at]) || text[at] == '.';
        if (part && !in_number) ++n;
        in_number = part || ((text[at] == 'e' || text[at] == 'E') && in_number);
    }
    return n;
}

// Numbers of the path data and point lists: a path's segments take one to seven each.
std::size_t path_numbers(const std::string& text) {
    std::size_t n = 0;
    for (const char* name : {" d=", "\td=", "\nd=", "points="}) {
        const std::string key = name;
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const std::size_t quote = at + key.size();
            if (quote < text.size() && (text[quote] == '"' || text[quote] == '\'')) {
                n += numbers_in_value(text, quote + 1, text[quote]);
            }
        }
    }
    return n;
}

std::size_t elements(const std::string& text) {
    std::size_t n = 0;
    for (auto at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1]))) ++n;
    }
    return n;
}

}  // namespace

bool svg_within_limits(const std::string& text, std::string& problem) {
    if (text.size() > max_svg_bytes) {
        problem =
            "it is larger than the " + std::to_string(max_svg_bytes) + " bytes a picture may take";
        return false;
    }
    if (const std::size_t n = elements(text); n > max_svg_elements) {
        problem = "it holds " + std::to_string(n) + " elements, more than the " +
                  std::to_string(max_svg_elements) + " a picture may hold";
        return false;
    }
    if (const std::size_t n = path_numbers(text); n > max_svg_path_numbers) {
        problem = "its paths hold " + std::to_string(n) + " numbers, more than the " +
                  std::to_string(max_svg_path_numbers) + " a picture may hold";
        return false;
    }
    return true;
}

std::optional<std::string> read_svg_within_limits(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        problem = "is missing (" + path + ")";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    if (size > max_svg_bytes) {
        // Not even read: a picture that big is none of this game's.
        problem = "is too complex to draw: it is larger than the " + std::to_string(max_svg_bytes) +
                  " bytes a picture may take";
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // SDL_image keeps what it parsed of a file that is no SVG at all, so such a file never gets
    // there.
    if (!in || bytes.find("<svg") == std::string::npos) {
        problem = "cannot be drawn: it is not an SVG picture";
        return std::nullopt;
    }
    // Checked before the rasteriser sees it, which would take minutes over a huge picture.
    std::string why;
    if (!svg_within_limits(bytes, why)) {
        problem = "is too complex to draw: " + why;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace wingle
