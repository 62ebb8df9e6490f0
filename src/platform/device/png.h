#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/screen_reader.h"

namespace wingle {

// The picture as PNG bytes; empty when it cannot be encoded (`problem` then says why).
std::vector<std::uint8_t> encode_png(const ScreenImage& image, std::string* problem = nullptr);

}  // namespace wingle
