#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace wingle {

// FNV-1a, 64 bits: a short, stable fingerprint of bytes fed in a fixed order.
class Fnv1a {
  public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    // Numbers by value, least significant byte first, the same on every machine.
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            const auto b = static_cast<unsigned char>(v >> (8 * i));
            bytes(&b, 1);
        }
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    std::uint64_t value() const { return h_; }
    std::string hex() const { return hex_of(h_); }
    // A value as 16 hex digits, most significant first.
    static std::string hex_of(std::uint64_t v) {
        static const char digits[] = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i) out[static_cast<size_t>(15 - i)] = digits[(v >> (4 * i)) & 15];
        return out;
    }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace wingle
