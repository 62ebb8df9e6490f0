#pragma once

#include <cstdint>

namespace wingle {

// Rows of 32-bit pixels with the byte order of ARGB8888 (and of RGB888, whose top byte is unused),
// written as SDL's software blitters write them, so a picture drawn either way is the same.

// SDL's copy without blending: into an output with alpha the pixel as it is; into one without, the
// pixel with its alpha byte cleared (`keep` 0x00ffffff).
void copy_row(uint32_t* dst, const uint32_t* src, int n, uint32_t keep);

// SDL's blending of a picture with its own alpha (its 64-bit blitter on x86): each channel
// (s * a >> 8) + (d * (255 - a) >> 8), the alpha channel taking s as 255; alpha 0 leaves the
// output as it was and alpha 255 puts the pixel as it is.
void blend_row(uint32_t* dst, const uint32_t* src, int n);

}  // namespace wingle
