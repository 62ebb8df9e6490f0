#include "platform/core/shortest_float.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wingle {
namespace {

// The same value in fixed form; `sci` is printf's "%.Ne" text of `v`, finite and positive. A whole
// number is written with all its digits, exactly (as to_chars does: 2^36 is "68719476736").
std::string as_fixed(const std::string& sci, float v) {
    const auto e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        return whole;
    }
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto point = static_cast<std::size_t>(exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace

std::string shortest_float(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + "0";
    const float magnitude = std::fabs(v);
    // Nine significant digits always read back as the same float.
    char sci[32] = {};
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(magnitude));
        if (std::strtof(sci, nullptr) == magnitude) break;
    }
    const std::string fixed = as_fixed(sci, magnitude);
    const std::string exp_form = sci;
    return sign + (fixed.size() <= exp_form.size() ? fixed : exp_form);
}

}  // namespace wingle
