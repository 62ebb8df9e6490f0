#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "synth_sounds/clip.h"

namespace wingle::synth {

// Thrown when a sound cannot be written; the message names the file.
class WriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A RIFF/WAVE file: 16-bit PCM at kSampleRate. Samples beyond [-1, 1] are clamped.
std::vector<std::uint8_t> encode_wav(const Clip& clip);

void write_wav(const std::filesystem::path& path, const Clip& clip);

}  // namespace wingle::synth
