/*
 * Pins the text shortest_float writes for a float: the fewest digits that read back as the same
 * value, in plain or exponent form. A table covers chosen values and the extremes, and a second
 * test compares random bit patterns with std::to_chars.
 */
#include "platform/core/shortest_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace wingle {
namespace {

// The shorter form wins and a tie goes to the plain one: 0.0001 takes six characters against five
// for 1e-04, while 0.001 takes five, as 1e-03 would.
TEST(ShortestFloat, ReadsBackExactlyInTheShorterForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.5f, "3.5"},
        {3.8f, "3.8"},
        {20.0f, "20"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {123456.7f, "123456.7"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {16777216.0f, "16777216"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {5.8f, "5.8"},
        {1.5f, "1.5"},
        {0.3f, "0.3"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortest_float(c.value), c.text) << c.text;
}

// Where the standard library has it, the shortest form is exactly what to_chars writes.
TEST(ShortestFloat, MatchesToCharsOverManyValues) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        // Random bits with all exponent bits set are infinities or NaNs, about one pattern in 256.
        if (!std::isfinite(v)) continue;
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminating zero, so the string is built from the range.
        ASSERT_EQ(shortest_float(v), std::string(buf, end)) << "bits " << b;
    }
}

}  // namespace
}  // namespace wingle
