#pragma once

namespace wingle {

inline constexpr int max_raster_pixels = 4096;

// Pixels to rasterise a picture at when it is shown `pixels` large and holds still: its own size,
// so it blits one to one and stays sharp.
int exact_raster(float pixels);
// The same rounded up: for tiles, which must cover their whole step.
int covering_raster(float pixels);
// For pictures whose size changes from frame to frame (particles, scale animations): rounded up
// to a step of about 1/16 of the size, so a shrinking spark reuses a handful of rasters instead
// of making one a frame.
int stepped_raster(float pixels);

}  // namespace wingle
