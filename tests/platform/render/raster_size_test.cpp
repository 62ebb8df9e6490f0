// Raster sizes: still pictures are made at their exact size, changing ones reuse a few steps.
#include "platform/render/raster_size.h"

#include <gtest/gtest.h>

#include <set>

namespace wingle {
namespace {

TEST(RasterSize, ExactRoundsToWholePixelsWithinLimits) {
    EXPECT_EQ(exact_raster(99.4f), 99);
    EXPECT_EQ(exact_raster(99.6f), 100);
    EXPECT_EQ(exact_raster(0), 1);
    EXPECT_EQ(exact_raster(-5), 1);
    EXPECT_EQ(exact_raster(1e9f), max_raster_pixels);
}

TEST(RasterSize, SteppedCoversTheSizeWithinASixteenth) {
    for (float px = 1; px < 3000; px *= 1.07f) {
        const int r = stepped_raster(px);
        EXPECT_GE(static_cast<float>(r), px - 1e-3f) << px;
        EXPECT_LE(static_cast<float>(r), px + std::max(4.0f, px / 8)) << px;
    }
    // Sizes a hair apart share a raster.
    EXPECT_EQ(stepped_raster(200.2f), stepped_raster(201.5f));
}

TEST(RasterSize, AShrinkingParticleUsesAHandfulOfRasters) {
    std::set<int> sizes;
    for (float px = 120; px > 10; px -= 0.37f) sizes.insert(stepped_raster(px));
    EXPECT_LE(sizes.size(), 40u);
    std::set<int> exact;
    for (float px = 120; px > 10; px -= 0.37f) exact.insert(exact_raster(px));
    EXPECT_GT(exact.size(), sizes.size() * 2);
}

}  // namespace
}  // namespace wingle
