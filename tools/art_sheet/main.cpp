// Contact sheet for the game's SVG art, rasterised by the same SDL_image/nanosvg path the game
// uses, so what shows here is what shows in the game.
//
//   art_sheet <folder> <out.png> [--cell N] [--cols N] [--match TEXT] [--join-halves] [--dark]
//             [--bounds] [--tile]
//
// Every .svg of the folder whose name contains TEXT is loaded at a size that fits an N x N cell,
// laid on a checkerboard so transparency shows, and named underneath. With --join-halves a
// NAME_back.svg / NAME_front.svg pair shares one cell side by side, as a hoop is drawn in the game.
// --bounds prints the box of non-transparent pixels of each file in its own viewBox units, which is
// how anchors such as a wing's root are checked. --tile lays each picture twice side by side, so
// the join of art that repeats left to right can be looked at. The exit code is non-zero when a
// file fails to load, rasterises to nothing, or uses markup that nanosvg ignores.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 5x7 glyphs, one byte per row, the low five bits from left to right.
const std::map<char, std::array<unsigned char, 7>>& glyphs() {
    // Built on the first call and kept for the rest of the run. Only digits, lower-case letters
    // and three punctuation marks have entries, so a look-up must fold case first and cope with a
    // character that is not found.
    static const std::map<char, std::array<unsigned char, 7>> table = {
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
        {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
        {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
        {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
        {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
        {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'a', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'b', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'c', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'d', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'e', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'f', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'g', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'h', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'i', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'j', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'k', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
        {'l', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'m', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'n', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'o', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'p', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
        {'r', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'s', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {'t', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'u', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'v', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'w', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
        {'x', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
        {'z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
        {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    };
    return table;
}

// Sheet pixels per glyph dot, in both directions.
constexpr int kGlyphScale = 2;
// Seven glyph rows at scale 2 plus 8 spare pixels make 22. main() starts the text 4 pixels below
// the cell, which leaves another 4 pixels under it.
constexpr int kLabelHeight = 7 * kGlyphScale + 8;

// Draws one line of text with its top left corner at x, y, cutting it off where the next character
// would pass max_width.
void draw_label(SDL_Surface* sheet, int x, int y, int max_width, const std::string& text) {
    const Uint32 ink = SDL_MapRGB(sheet->format, 0x23, 0x23, 0x3a);
    const int advance = 6 * kGlyphScale;
    // Each character takes 12 pixels, five dots and a one-dot gap at scale 2, so a 256-pixel cell
    // shows 21 characters. At least one is kept however narrow the space.
    const int fit = std::max(1, max_width / advance);
    const std::string shown = static_cast<int>(text.size()) > fit ? text.substr(0, fit) : text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The cast to unsigned char matters: tolower is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i])));
        const auto it = glyphs().find(c);
        // A character without a glyph leaves a blank, because positions come from i and not from
        // the number of glyphs drawn.
        if (it == glyphs().end()) continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Bit 4 is the leftmost dot: col 0 tests 0x10 and col 4 tests 0x01.
                if (!(it->second[row] & (0x10 >> col))) continue;
                SDL_Rect dot{x + static_cast<int>(i) * advance + col * kGlyphScale,
                             y + row * kGlyphScale, kGlyphScale, kGlyphScale};
                SDL_FillRect(sheet, &dot, ink);
            }
        }
    }
}

// Fills exactly the given area, with the pattern anchored to its own corner, so the first square
// has the same colour wherever the picture sits on the sheet.
void draw_checkerboard(SDL_Surface* sheet, const SDL_Rect& area, bool dark) {
    constexpr int kSquare = 12;
    const Uint32 a = dark ? SDL_MapRGB(sheet->format, 0x40, 0x40, 0x52)
                          : SDL_MapRGB(sheet->format, 0xff, 0xff, 0xff);
    const Uint32 b = dark ? SDL_MapRGB(sheet->format, 0x32, 0x32, 0x44)
                          : SDL_MapRGB(sheet->format, 0xd6, 0xd6, 0xde);
    for (int y = 0; y < area.h; y += kSquare) {
        for (int x = 0; x < area.w; x += kSquare) {
            // Squares at the right and bottom edges are trimmed so nothing spills outside the
            // area: with a width of 100 the last one starts at 96 and is 4 wide.
            SDL_Rect square{area.x + x, area.y + y, std::min(kSquare, area.w - x),
                            std::min(kSquare, area.h - y)};
            SDL_FillRect(sheet, &square, ((x / kSquare + y / kSquare) % 2) ? b : a);
        }
    }
}

// Reads the bytes unchanged, hence the binary mode. Nullopt means the file could not be opened; an
// empty file gives an empty string.
std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// nanosvg skips these silently, so a file that relies on them looks wrong only in the game.
std::vector<std::string> lint(const std::string& svg) {
    std::vector<std::string> problems;
    static const std::array<const char*, 9> unsupported = {"<text",  "<use",    "<clipPath",
                                                           "<mask",  "<filter", "<pattern",
                                                           "<image", "<style",  "<symbol"};
    // The names carry the opening bracket but no closing one, so a tag is found whether or not
    // attributes follow it.
    for (const char* tag : unsupported) {
        if (svg.find(tag) != std::string::npos)
            problems.push_back(std::string("uses ") + tag + ">");
    }
    static const std::regex root(R"(<svg\b[^>]*>)");
    std::smatch root_match;
    // Without a root tag there are no attributes to check, so the remaining tests are skipped.
    if (!std::regex_search(svg, root_match, root)) {
        problems.emplace_back("no <svg> root");
        return problems;
    }
    // Attributes are looked up in the root tag alone, otherwise the width of some shape further
    // down could be taken for that of the picture.
    const std::string tag = root_match.str();
    auto attribute = [&](const char* name) -> std::string {
        // The leading white space keeps "width" from matching inside a longer name such as
        // "stroke-width". Only double-quoted values are recognised, and an absent attribute comes
        // back as an empty string.
        const std::regex pattern(std::string(R"(\s)") + name + R"re(\s*=\s*"([^"]*)")re");
        std::smatch m;
        return std::regex_search(tag, m, pattern) ? m[1].str() : std::string();
    };
    const std::string width = attribute("width");
    const std::string height = attribute("height");
    std::istringstream box(attribute("viewBox"));
    double bx = 0, by = 0, bw = 0, bh = 0;
    // A missing viewBox leaves the stream empty, so the first read fails and lands here too. The
    // size has to equal the viewBox and the origin has to be 0,0 because the bounds report scales
    // by the width attribute alone and adds no offset. stod stops at a unit, so "64px" counts as
    // 64.
    if (!(box >> bx >> by >> bw >> bh)) {
        problems.emplace_back("no viewBox");
    } else if (width.empty() || height.empty() || std::stod(width) != bw ||
               std::stod(height) != bh || bx != 0 || by != 0) {
        problems.emplace_back("width/height differ from the viewBox");
    }
    return problems;
}

// Smallest rectangle holding every pixel that is not fully transparent; empty when there is none.
SDL_Rect alpha_bounds(SDL_Surface* rgba) {
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 stays at
    // -1 if there is none.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may be larger than four times the
        // width.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // The surface must be SDL_PIXELFORMAT_RGBA32, whose bytes lie in the order R, G, B, A
            // on any platform, so alpha is the fourth.
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(rgba);
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: columns 10 to 19 give a width of 10.
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Width attribute of the root tag, used to turn pixels back into SVG units. When it cannot be read
// the result is 1.0, and the printed bounds then become fractions of the picture's width.
double natural_width(const std::string& svg) {
    static const std::regex width(R"re(<svg\b[^>]*\swidth\s*=\s*"([0-9.]+))re");
    std::smatch m;
    return std::regex_search(svg, m, width) ? std::stod(m[1].str()) : 1.0;
}

// "ring_2" before "ring_10": runs of digits compare by value.
bool natural_less(const fs::path& a, const fs::path& b) {
    // Only file names are compared; the folder plays no part.
    const std::string x = a.filename().string();
    const std::string y = b.filename().string();
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (std::isdigit(static_cast<unsigned char>(x[i])) &&
            std::isdigit(static_cast<unsigned char>(y[j]))) {
            // i2 and j2 run to the end of each group of digits, so the whole group is compared as
            // one number.
            std::size_t i2 = i, j2 = j;
            while (i2 < x.size() && std::isdigit(static_cast<unsigned char>(x[i2]))) ++i2;
            while (j2 < y.size() && std::isdigit(static_cast<unsigned char>(y[j2]))) ++j2;
            const unsigned long u = std::stoul(x.substr(i, i2 - i));
            const unsigned long v = std::stoul(y.substr(j, j2 - j));
            // Equal values go on to the text behind them. Leading zeros do not count, so "02" and
            // "2" tie here.
            if (u != v) return u < v;
            i = i2;
            j = j2;
        } else {
            if (x[i] != y[j]) return x[i] < y[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, so the one with less text left sorts first: "ring" comes before
    // "ring_2" when both are compared without extension.
    return x.size() - i < y.size() - j;
}

struct Picture {
    std::string name;
    // Owned by the list until main() has copied it to the sheet. Null means the file failed to
    // load, and its cell then shows only the name.
    SDL_Surface* surface = nullptr;
};

// Loads one SVG so that it fits a box of the given size, keeping its aspect.
SDL_Surface* rasterise(const fs::path& path, const std::string& svg, int box_w, int box_h,
                       bool bounds, bool& ok) {
    // The stream reads straight from svg without copying it, so the string has to outlive the
    // stream, which is closed two lines below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, box_w, box_h) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        std::fprintf(stderr, "%s: failed to load: %s\n", path.filename().c_str(), IMG_GetError());
        // ok is only ever set to false here, never back to true, so one bad file is remembered
        // through all later good ones.
        ok = false;
        return nullptr;
    }
    // alpha_bounds() reads four bytes a pixel and depends on this layout. The loaded surface is no
    // longer needed after the conversion.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        ok = false;
        return nullptr;
    }
    SDL_Rect box = alpha_bounds(rgba);
    const bool drawn = box.w > 0;
    if (bounds && drawn) {
        // Pixels per SVG unit: a picture of width 128 drawn 256 pixels wide has scale 2, so pixel
        // column 64 is printed as 32.0.
        const double scale = static_cast<double>(rgba->w) / natural_width(svg);
        std::printf("%-28s x %6.1f..%6.1f  y %6.1f..%6.1f\n", path.filename().c_str(),
                    box.x / scale, (box.x + box.w) / scale, box.y / scale, (box.y + box.h) / scale);
    }
    if (!drawn) {
        std::fprintf(stderr, "%s: rasterises to nothing\n", path.filename().c_str());
        // The blank surface is still returned, so the sheet shows an empty checkerboard in its
        // place while the exit code reports the failure.
        ok = false;
    }
    // Lets the checkerboard show through when the picture is laid on the sheet.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}

// A new surface with `left` and `right` next to each other, pixels copied as they are.
SDL_Surface* side_by_side(SDL_Surface* left, SDL_Surface* right) {
    // As wide as both together and as tall as the taller one. The result is a new surface that the
    // caller must free; the two inputs stay with the caller, and may be one and the same.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(
        0, left->w + right->w, std::max(left->h, right->h), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(whole, nullptr, 0);
    // With blending on, half-transparent edges would be mixed with the empty background here and
    // again on the sheet, and come out too dark. The inputs are left in this mode afterwards.
    SDL_SetSurfaceBlendMode(left, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(right, SDL_BLENDMODE_NONE);
    SDL_Rect l{0, 0, left->w, left->h};
    // The right half starts at the column where the left one ends, with no gap, so a seam between
    // them can be judged.
    SDL_Rect r{left->w, 0, right->w, right->h};
    SDL_BlitSurface(left, nullptr, whole, &l);
    SDL_BlitSurface(right, nullptr, whole, &r);
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_BLEND);
    return whole;
}

struct Options {
    fs::path folder;
    fs::path out;
    // Side of the square cell in pixels, without the label; parse() keeps it at 16 or more.
    int cell = 256;
    // Upper limit of columns; fewer are used when there are fewer pictures.
    int cols = 8;
    // Case-sensitive part of the file name; empty lets each .svg through.
    std::string match;
    bool join_halves = false;
    bool dark = false;
    bool bounds = false;
    bool tile = false;
};

// Returns nullopt when an option lacks its value or when there are not exactly two plain
// arguments. An unknown option counts as a plain argument, so a mistyped flag next to both paths
// makes three and leads to the usage text.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an argument of its own.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--cell" || arg == "--cols" || arg == "--match") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--cell") o.cell = std::max(16, std::stoi(*v));
            // At least one column, since main() divides by the column count.
            if (arg == "--cols") o.cols = std::max(1, std::stoi(*v));
            if (arg == "--match") o.match = *v;
        } else if (arg == "--join-halves") {
            o.join_halves = true;
        } else if (arg == "--dark") {
            o.dark = true;
        } else if (arg == "--bounds") {
            o.bounds = true;
        } else if (arg == "--tile") {
            o.tile = true;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return std::nullopt;
    o.folder = positional[0];
    o.out = positional[1];
    return o;
}

}  // namespace

// Gathers and sorts the files, turns them into pictures, then lays those out on one sheet. Exit
// code 2 means wrong usage, 1 any other failure; problems with single files are collected in ok so
// that the rest of the sheet is still made.
int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: art_sheet <folder> <out.png> [--cell N] [--cols N] [--match TEXT] "
                     "[--join-halves] [--dark] [--bounds] [--tile]\n");
        return 2;
    }
    // No SDL subsystem is started, as surfaces in memory need neither a window nor a video driver.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<fs::path> files;
    // Looks at the folder itself and not at its subfolders. The iterator gives no fixed order,
    // which is why the list is sorted afterwards.
    for (const auto& entry : fs::directory_iterator(options->folder)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".svg") continue;
        if (!options->match.empty() &&
            p.filename().string().find(options->match) == std::string::npos) {
            continue;
        }
        files.push_back(p);
    }
    std::sort(files.begin(), files.end(), natural_less);

    bool ok = true;
    std::vector<Picture> pictures;
    for (const fs::path& path : files) {
        const std::string name = path.stem().string();
        // The length test leaves out a file called just "_front", which would have an empty base
        // name.
        const bool is_front = name.size() > 6 && name.ends_with("_front");
        const bool is_back = name.size() > 5 && name.ends_with("_back");
        // Cuts the name at its last underscore: "hoop_back" gives "hoop" and the partner
        // "hoop_front.svg". For other names both values are meaningless, and paired stays false.
        const std::string base = name.substr(0, name.rfind('_'));
        const fs::path partner =
            path.parent_path() / (base + (is_back ? "_front.svg" : "_back.svg"));
        const bool paired = options->join_halves && (is_front || is_back) && fs::exists(partner);

        const auto svg = read_file(path);
        if (!svg) {
            std::fprintf(stderr, "%s: cannot read\n", path.filename().c_str());
            ok = false;
            continue;
        }
        // Lint problems make the run fail but do not stop the file from being drawn. This comes
        // before the front half is skipped, so its markup is checked as well.
        for (const std::string& problem : lint(*svg)) {
            std::fprintf(stderr, "%s: %s\n", path.filename().c_str(), problem.c_str());
            ok = false;
        }
        if (paired && is_front) continue;  // drawn with its back half

        if (!paired && options->tile) {
            // Half the cell's width, so that the two copies together still fit into one cell.
            SDL_Surface* one =
                rasterise(path, *svg, options->cell / 2, options->cell, options->bounds, ok);
            pictures.push_back({name, one ? side_by_side(one, one) : nullptr});
            // The copies live in the new surface, so the single one can go. SDL_FreeSurface
            // accepts null, which covers a failed load.
            SDL_FreeSurface(one);
            continue;
        }
        if (!paired) {
            pictures.push_back(
                {name, rasterise(path, *svg, options->cell, options->cell, options->bounds, ok)});
            continue;
        }
        const auto front_svg = read_file(partner);
        if (!front_svg) {
            ok = false;
            continue;
        }
        SDL_Surface* back =
            rasterise(path, *svg, options->cell / 2, options->cell, options->bounds, ok);
        SDL_Surface* front =
            rasterise(partner, *front_svg, options->cell / 2, options->cell, options->bounds, ok);
        // A pair with one broken half gets no cell at all, unlike a single file, which keeps its
        // named but empty one.
        if (!back || !front) {
            SDL_FreeSurface(back);
            SDL_FreeSurface(front);
            continue;
        }
        SDL_Surface* whole = side_by_side(back, front);
        SDL_FreeSurface(back);
        SDL_FreeSurface(front);
        pictures.push_back({base, whole});
    }

    if (pictures.empty()) {
        std::fprintf(stderr, "no SVG files in %s\n", options->folder.c_str());
        return 1;
    }

    constexpr int kGap = 10;
    // Shrinks the grid to the number of pictures. The list is not empty at this point, so cols is
    // at least 1 and the division below is valid.
    const int cols = std::min<int>(options->cols, static_cast<int>(pictures.size()));
    // Rounds up: 10 pictures in 8 columns give (10 + 7) / 8 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + cols - 1) / cols;
    const int pitch_x = options->cell + kGap;
    const int pitch_y = options->cell + kLabelHeight + kGap;
    // Each pitch holds one gap, and the extra one closes the far edge: 8 columns of 256 give 8 *
    // 266 + 10 = 2138 pixels.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, cols * pitch_x + kGap, rows * pitch_y + kGap, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xf4, 0xf4, 0xf8));

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Fills row by row: with 8 columns of 256, picture 9 is in column 1 of row 1, at x = 276
        // and y = 298.
        const int x = kGap + static_cast<int>(i) % cols * pitch_x;
        const int y = kGap + static_cast<int>(i) / cols * pitch_y;
        const Picture& picture = pictures[i];
        if (picture.surface) {
            // Centres the picture in its cell, as keeping the aspect usually leaves room on one
            // axis.
            SDL_Rect area{x + (options->cell - picture.surface->w) / 2,
                          y + (options->cell - picture.surface->h) / 2, picture.surface->w,
                          picture.surface->h};
            draw_checkerboard(sheet, area, options->dark);
            SDL_BlitSurface(picture.surface, nullptr, sheet, &area);
            // The pointer in the list is stale from here on; after the loop only the size of the
            // list is used.
            SDL_FreeSurface(picture.surface);
        }
        draw_label(sheet, x, y + options->cell + 4, options->cell, picture.name);
    }

    if (IMG_SavePNG(sheet, options->out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", options->out.c_str(), IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    std::printf("%zu pictures -> %s\n", pictures.size(), options->out.c_str());
    return ok ? 0 : 1;
}
