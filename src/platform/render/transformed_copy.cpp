#include "platform/render/transformed_copy.h"

#include <algorithm>
#include <cmath>

// The inner loop gathers and blends eight pixels at a time where the CPU has AVX2; the build
// targets the baseline so the game still runs everywhere.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__) && defined(__linux__)
#define WINGLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WINGLE_VECTOR_CLONES
#endif
// Sources and targets never share memory; without saying so GCC keeps the gathers scalar.
#if defined(__GNUC__) && !defined(__clang__)
#define WINGLE_NO_ALIASING _Pragma("GCC ivdep")
#else
#define WINGLE_NO_ALIASING
#endif

namespace wingle {
namespace {

constexpr int64_t one = 1 << 16;  // source coordinates are 16.16 fixed point
// Far past what a picture holds, and small enough that 16.16 coordinates stay in 32 bits.
constexpr int largest_source = 8192;

struct turn {
    double cs, sn;
};

turn turn_of(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    // Quarter turns exactly, so they copy whole pixels with no smoothing.
    if (d == 0) return {1, 0};
    if (d == 90 || d == -270) return {0, 1};
    if (d == 180 || d == -180) return {-1, 0};
    if (d == 270 || d == -90) return {0, -1};
    const double rad = d * (M_PI / 180.0);
    return {std::cos(rad), std::sin(rad)};
}

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t ceil_div(int64_t a, int64_t b) {  // b > 0
    return -floor_div(-a, b);
}

// Narrows [lo, hi] to the steps t with 0 <= r + t * d < limit.
void keep_inside(int64_t r, int64_t d, int64_t limit, int64_t& lo, int64_t& hi) {
    if (d == 0) {
        if (r < 0 || r >= limit) hi = lo - 1;
        return;
    }
    if (d > 0) {
        lo = std::max(lo, ceil_div(-r, d));
        hi = std::min(hi, floor_div(limit - 1 - r, d));
    } else {
        lo = std::max(lo, ceil_div(r - limit + 1, -d));
        hi = std::min(hi, floor_div(r, -d));
    }
}

// n * m / 255 rounded down, exact for n, m up to 255.
inline uint32_t mul_div255(uint32_t n, uint32_t m) {
    return (n * m * 0x8081u) >> 23;
}

// Two 8-bit lanes (bits 0-7 and 16-23) at once, weight w of 256 towards b.
inline uint32_t lerp2(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00ff00ffu;
}

struct span {
    uint32_t* out;
    int n;
    const uint32_t* src;  // the source rect's top-left pixel
    int stride;           // pixels
    int sw, sh;
    int32_t u, v, du, dv;  // the first pixel's source position and the step, 16.16
    uint32_t mr, mg, mb, ma;
};

// SDL's blend of an unpremultiplied source, after its colour and alpha mods:
// dst = src * a + dst * (1 - a), each product divided by 255 and rounded down as SDL does.
WINGLE_VECTOR_CLONES
void blend_span(const span& s) {
    constexpr uint32_t lanes = 0x00ff00ffu;
    // Copied out, so the compiler knows no store to the target changes them.
    const int n = s.n, stride = s.stride, sw1 = s.sw - 1, sh1 = s.sh - 1;
    const int32_t u0 = s.u - (1 << 15), v0 = s.v - (1 << 15), du = s.du, dv = s.dv;
    const uint32_t mr = s.mr, mg = s.mg, mb = s.mb, ma = s.ma;
    uint32_t* __restrict out = s.out;
    const uint32_t* __restrict src = s.src;
    WINGLE_NO_ALIASING
    for (int i = 0; i < n; ++i) {
        // Sampled half a pixel back: a pixel's centre at u reads texels u - 0.5 and u + 0.5.
        const int32_t u = u0 + i * du, v = v0 + i * dv;
        const int x0 = u >> 16, y0 = v >> 16;
        const uint32_t wx = (static_cast<uint32_t>(u) >> 8) & 255;
        const uint32_t wy = (static_cast<uint32_t>(v) >> 8) & 255;
        const int xa = std::max(x0, 0), xb = std::min(x0 + 1, sw1);
        const int ya = std::max(y0, 0) * stride, yb = std::min(y0 + 1, sh1) * stride;
        const uint32_t c00 = src[ya + xa], c01 = src[ya + xb], c10 = src[yb + xa],
                       c11 = src[yb + xb];
        const uint32_t rb =
            lerp2(lerp2(c00 & lanes, c01 & lanes, wx), lerp2(c10 & lanes, c11 & lanes, wx), wy);
        const uint32_t ag = lerp2(lerp2((c00 >> 8) & lanes, (c01 >> 8) & lanes, wx),
                                  lerp2((c10 >> 8) & lanes, (c11 >> 8) & lanes, wx), wy);
        const uint32_t a = mul_div255(ag >> 16, ma);
        const uint32_t r = mul_div255(mul_div255(rb >> 16, mr), a);
        const uint32_t g = mul_div255(mul_div255(ag & 255, mg), a);
        const uint32_t b = mul_div255(mul_div255(rb & 255, mb), a);
        const uint32_t keep = 255 - a;
        const uint32_t d = out[i];
        const uint32_t dr = r + mul_div255((d >> 16) & 255, keep);
        const uint32_t dg = g + mul_div255((d >> 8) & 255, keep);
        const uint32_t db = b + mul_div255(d & 255, keep);
        const uint32_t da = a + mul_div255(d >> 24, keep);
        out[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

}  // namespace

SDL_Rect transformed_copy_bounds(const SDL_FRect& dst, double degrees) {
    if (!(dst.w > 0 && dst.h > 0)) return {0, 0, 0, 0};
    const turn t = turn_of(degrees);
    const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
    const double ex = (std::fabs(t.cs) * dst.w + std::fabs(t.sn) * dst.h) / 2;
    const double ey = (std::fabs(t.sn) * dst.w + std::fabs(t.cs) * dst.h) / 2;
    // Far outside any surface: nothing that could be drawn.
    constexpr double far = 1 << 24;
    if (!(std::fabs(cx) + ex < far && std::fabs(cy) + ey < far)) return {0, 0, 0, 0};
    const int x0 = static_cast<int>(std::floor(cx - ex)),
              y0 = static_cast<int>(std::floor(cy - ey));
    const int x1 = static_cast<int>(std::ceil(cx + ex)), y1 = static_cast<int>(std::ceil(cy + ey));
    return {x0, y0, x1 - x0, y1 - y0};
}

void draw_transformed_copy(const source_pixels& from, const target_pixels& to,
                           const transformed_copy& c, const SDL_Rect& clip) {
    const SDL_Rect& sr = c.src;
    if (sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0 || sr.x > from.w - sr.w ||
        sr.y > from.h - sr.h || sr.w > largest_source || sr.h > largest_source)
        return;
    const SDL_Rect bounds = transformed_copy_bounds(c.dst, c.degrees);
    const SDL_Rect surface{0, 0, to.w, to.h};
    SDL_Rect area;
    if (bounds.w <= 0 || !SDL_IntersectRect(&bounds, &surface, &area) ||
        !SDL_IntersectRect(&area, &clip, &area))
        return;

    // Each target pixel's centre, taken back through the turn and the scale into the source.
    // Positions are whole 16.16 numbers from the bounds' corner, not from where drawing starts,
    // so a clip changes which pixels are drawn and never what they are.
    const turn t = turn_of(c.degrees);
    const double kx = (c.flip & SDL_FLIP_HORIZONTAL ? -1.0 : 1.0) * sr.w / c.dst.w;
    const double ky = (c.flip & SDL_FLIP_VERTICAL ? -1.0 : 1.0) * sr.h / c.dst.h;
    const double ax = kx * t.cs, ay = kx * t.sn, bx = -ky * t.sn, by = ky * t.cs;
    const double px = bounds.x + 0.5 - (c.dst.x + c.dst.w / 2.0);
    const double py = bounds.y + 0.5 - (c.dst.y + c.dst.h / 2.0);
    const auto fixed = [](double f) { return static_cast<int64_t>(std::llround(f * one)); };
    const int64_t u0 = fixed(sr.w / 2.0 + ax * px + ay * py), dux = fixed(ax), duy = fixed(ay);
    const int64_t v0 = fixed(sr.h / 2.0 + bx * px + by * py), dvx = fixed(bx), dvy = fixed(by);
    const int64_t uw = sr.w * one, vh = sr.h * one;

    span s{};
    s.stride = from.pitch / 4;
    s.src = from.pixels + static_cast<ptrdiff_t>(sr.y) * s.stride + sr.x;
    s.sw = sr.w;
    s.sh = sr.h;
    s.mr = c.mod.r;
    s.mg = c.mod.g;
    s.mb = c.mod.b;
    s.ma = c.mod.a;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int64_t ur = u0 + (y - bounds.y) * duy, vr = v0 + (y - bounds.y) * dvy;
        // The steps whose pixel centres fall inside the source rect.
        int64_t lo = area.x - bounds.x, hi = area.x + area.w - 1 - bounds.x;
        keep_inside(ur, dux, uw, lo, hi);
        keep_inside(vr, dvx, vh, lo, hi);
        if (hi < lo) continue;
        s.n = static_cast<int>(hi - lo + 1);
        s.out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to.pixels) +
                                            static_cast<ptrdiff_t>(y) * to.pitch) +
                bounds.x + lo;
        s.u = static_cast<int32_t>(ur + lo * dux);
        s.v = static_cast<int32_t>(vr + lo * dvx);
        // Within the span every position lies in the source, so its steps fit in 32 bits.
        s.du = s.n > 1 ? static_cast<int32_t>(dux) : 0;
        s.dv = s.n > 1 ? static_cast<int32_t>(dvx) : 0;
        blend_span(s);
    }
}

}  // namespace wingle
