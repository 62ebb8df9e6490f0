#include "platform/render/pixel_rows.h"

#include <cstring>

#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define WINGLE_ROWS_X86 1
#endif

namespace wingle {
namespace {

inline uint32_t blend_pixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, na = 255 - a;
    if (a == 0) return d;
    if (a == 255) return s;
    // Red and blue side by side, then green: each product stays within its own 16 bits.
    const uint32_t rb =
        (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
    const uint32_t g = (((s & 0xff00u) * a >> 8) & 0xff00u) + (((d & 0xff00u) * na >> 8) & 0xff00u);
    return rb | g | ((a * 255 >> 8) + ((d >> 24) * na >> 8)) << 24;
}

#ifdef WINGLE_ROWS_X86

// The same arithmetic as SDL's 64-bit blitter, in 16-bit lanes: 4 pixels a step with SSE2, 8 with
// AVX2 (whose unpacking and packing both keep to 128-bit halves, so the order comes back). P and S
// name the width's intrinsics (_mm and si128, _mm256 and si256); s and d are the pixels, `out`
// the result.
#define WINGLE_BLEND_STEP(V, P, S)                                                               \
    const V zero = P##_setzero_##S();                                                            \
    const V a32 = P##_srli_epi32(s, 24);                                                         \
    const V is0 = P##_cmpeq_epi32(a32, zero);                                                    \
    const V is255 = P##_cmpeq_epi32(a32, P##_set1_epi32(255));                                   \
    /* a in every 16-bit lane of a pixel; the source's own alpha is taken as 255 */              \
    const V a16 = P##_or_##S(a32, P##_slli_epi32(a32, 16));                                      \
    const V alo = P##_unpacklo_epi32(a16, a16), ahi = P##_unpackhi_epi32(a16, a16);              \
    const V full = P##_set1_epi64x(0x00ff000000000000ll), ones = P##_set1_epi16(0xff);           \
    const V lo = P##_add_epi16(                                                                  \
        P##_srli_epi16(P##_mullo_epi16(P##_unpacklo_epi8(s, zero), P##_or_##S(alo, full)), 8),   \
        P##_srli_epi16(P##_mullo_epi16(P##_unpacklo_epi8(d, zero), P##_xor_##S(alo, ones)), 8)); \
    const V hi = P##_add_epi16(                                                                  \
        P##_srli_epi16(P##_mullo_epi16(P##_unpackhi_epi8(s, zero), P##_or_##S(ahi, full)), 8),   \
        P##_srli_epi16(P##_mullo_epi16(P##_unpackhi_epi8(d, zero), P##_xor_##S(ahi, ones)), 8)); \
    const V out = P##_or_##S(P##_andnot_##S(P##_or_##S(is0, is255), P##_packus_epi16(lo, hi)),   \
                             P##_or_##S(P##_and_##S(is0, d), P##_and_##S(is255, s)));

void blend_sse2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        WINGLE_BLEND_STEP(__m128i, _mm, si128)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    for (; i < n; ++i) dst[i] = blend_pixel(src[i], dst[i]);
}

__attribute__((target("avx2"))) void blend_avx2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        WINGLE_BLEND_STEP(__m256i, _mm256, si256)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    blend_sse2(dst + i, src + i, n - i);
}

void masked_sse2(uint32_t* dst, const uint32_t* src, int n, uint32_t keep) {
    const __m128i k = _mm_set1_epi32(static_cast<int>(keep));
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(dst + i),
            _mm_and_si128(k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
    for (; i < n; ++i) dst[i] = src[i] & keep;
}

__attribute__((target("avx2"))) void masked_avx2(uint32_t* dst, const uint32_t* src, int n,
                                                 uint32_t keep) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(keep));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(dst + i),
            _mm256_and_si256(k, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i))));
    masked_sse2(dst + i, src + i, n - i, keep);
}

bool cpu_has_avx2() {
    // Asked while statics are made, perhaps before the runtime looked at the CPU itself.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
const bool has_avx2 = cpu_has_avx2();

#endif

}  // namespace

void copy_row(uint32_t* dst, const uint32_t* src, int n, uint32_t keep) {
    if (keep == 0xffffffffu) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
#ifdef WINGLE_ROWS_X86
    if (has_avx2)
        masked_avx2(dst, src, n, keep);
    else
        masked_sse2(dst, src, n, keep);
#else
    for (int i = 0; i < n; ++i) dst[i] = src[i] & keep;
#endif
}

void blend_row(uint32_t* dst, const uint32_t* src, int n) {
#ifdef WINGLE_ROWS_X86
    if (has_avx2)
        blend_avx2(dst, src, n);
    else
        blend_sse2(dst, src, n);
#else
    for (int i = 0; i < n; ++i) dst[i] = blend_pixel(src[i], dst[i]);
#endif
}

}  // namespace wingle
