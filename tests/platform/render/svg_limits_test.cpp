// What a picture may hold before the rasteriser gets it.
#include "platform/render/svg_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wingle::testing {
namespace {

// The root element added here counts towards the element limit as well.
std::string svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)" + body + "</svg>";
}

std::string repeated(const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
}

TEST(SvgLimits, APictureBeyondTheLimitsIsRefusedBeforeItIsDrawn) {
    // Each text breaks a single limit, and the message must give the exact count. 200000 groups
    // plus the root are 200001 elements. "M0 0" brings 2 numbers and each "h1" one more, which
    // makes 300002. 5000 polygons of 12 points with 2 coordinates each give 120000. The 2 << 20
    // spaces are 2097152 bytes, twice what a file may have.
    const struct {
        const char* name;
        std::string text;
        std::string says;
    } cases[] = {
        {"200 000 elements", svg(repeated("<g/>", 200000)), "it holds 200001 elements"},
        {"a path of 300 000 segments", svg("<path d=\"M0 0" + repeated("h1", 300000) + "\"/>"),
         "its paths hold 300002 numbers"},
        {"point lists", svg(repeated("<polygon points='" + repeated("1,2 ", 12) + "'/>", 5000)),
         "its paths hold 120000 numbers"},
        {"a file of 2 MB", svg(repeated(" ", 2 << 20)), "larger than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(svg_within_limits(c.text, problem)) << c.name;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(SvgLimits, EveryPictureOfTheGameIsWithinThem) {
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(WINGLE_SOURCE_DIR "/assets/art")) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string problem;
        EXPECT_TRUE(svg_within_limits(text, problem)) << e.path() << ": " << problem;
        ++seen;
    }
    // Without this, a folder holding no .svg file would pass with nothing checked.
    EXPECT_GT(seen, 10);
}

}  // namespace
}  // namespace wingle::testing
