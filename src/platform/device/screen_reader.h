#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace wingle {

// Pixels of a picture, top row first, 4 bytes a pixel in R, G, B, A order.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the frame that was drawn last. The window's renderer provides one; without a window the
// screen is a blank picture of the canvas size.
class ScreenReader {
  public:
    virtual ~ScreenReader() = default;
    virtual ScreenImage read() = 0;
};

class BlankScreenReader : public ScreenReader {
  public:
    using size_source = std::function<std::pair<int, int>()>;
    explicit BlankScreenReader(size_source size) : size_(std::move(size)) {}
    BlankScreenReader(int width, int height)
        : size_([width, height] {
              return std::pair{width, height};
          }) {}
    ScreenImage read() override;

  private:
    size_source size_;
};

}  // namespace wingle
