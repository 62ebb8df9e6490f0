#include "platform/render/pixel_rows.h"

#include <cstring>

// Built twice where the loader can choose: with AVX2 the loops take 8 pixels a step.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define WINGLE_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WINGLE_ROW_CLONES
#endif

namespace wingle {
namespace {

WINGLE_ROW_CLONES void masked_copy(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                   uint32_t keep) {
    for (int i = 0; i < n; ++i) dst[i] = src[i] & keep;
}

}  // namespace

void copy_row(uint32_t* dst, const uint32_t* src, int n, uint32_t keep) {
    if (keep == 0xffffffffu)
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    else
        masked_copy(dst, src, n, keep);
}

WINGLE_ROW_CLONES void blend_row(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = s >> 24, na = 255 - a;
        // Red and blue side by side, then green: each product stays within its own 16 bits.
        const uint32_t rb =
            (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
        const uint32_t g =
            (((s & 0xff00u) * a >> 8) & 0xff00u) + (((d & 0xff00u) * na >> 8) & 0xff00u);
        const uint32_t al = ((a * 255 >> 8) + ((d >> 24) * na >> 8)) << 24;
        const uint32_t mixed = rb | g | al;
        dst[i] = a == 0 ? d : a == 255 ? s : mixed;
    }
}

}  // namespace wingle
