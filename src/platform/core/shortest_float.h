#pragma once

#include <string>

namespace wingle {

// The shortest text that reads back as exactly `v`, in fixed or exponent form, whichever is
// shorter (fixed on a tie): "3.5", "20", "0.001", "1e-07". The same text as std::to_chars with
// no format, which not every standard library offers for floats.
std::string shortest_float(float v);

}  // namespace wingle
