/*
 * Turns float samples into 16-bit WAV bytes and puts them on disk. The whole image is built in
 * memory before the path is opened, so a failure while encoding leaves an existing file untouched.
 * Multi-byte values go out low byte first whatever the host's byte order.
 */
#include "synth_sounds/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace wingle::synth {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kHeaderBytes = 44;

// The array holds four characters plus the terminator, which is not written.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(v >> 8U));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> static_cast<unsigned>(shift)) & 0xFFU));
    }
}

std::string reason() {
    return errno != 0 ? std::string(std::strerror(errno)) : std::string("unknown error");
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const Clip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const std::uint16_t block_align = channels * (kBitsPerSample / 8);
    const auto data_bytes = static_cast<std::uint32_t>(clip.frames() * block_align);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes in all.
    put_u32(out, kHeaderBytes - 8 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kPcm);
    put_u16(out, channels);
    put_u32(out, kSampleRate);
    put_u32(out, kSampleRate * static_cast<std::uint32_t>(block_align));
    put_u16(out, block_align);
    put_u16(out, kBitsPerSample);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    const std::size_t count = clip.frames() * channels;
    out.resize(kHeaderBytes + 2 * count);
    // A plain loop over raw bytes: the music alone is millions of samples.
    std::uint8_t* dst = out.data() + kHeaderBytes;
    const float* src = clip.samples.data();
    for (std::size_t i = 0; i < count; ++i) {
        // The cast truncates towards zero, so half a step is added away from zero to round: 0.5
        // scales to 16383.5 and becomes 16384, -0.5 becomes -16384. Full scale is symmetric, so
        // -1.0 gives -32767.
        const float s = std::clamp(src[i], -1.0F, 1.0F) * 32767.0F;
        const auto q =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(s >= 0.0F ? s + 0.5F : s - 0.5F));
        dst[2 * i] = static_cast<std::uint8_t>(q & 0xFFU);
        dst[2 * i + 1] = static_cast<std::uint8_t>(q >> 8U);
    }
    return out;
}

void write_wav(const std::filesystem::path& path, const Clip& clip) {
    const std::vector<std::uint8_t> bytes = encode_wav(clip);
    // Cleared so that reason() cannot report an error left over from an earlier call.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw WriteError("cannot open " + path.string() + " for writing: " + reason());
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check has to follow it to catch a late failure
    // such as a full disk.
    file.close();
    if (!file) throw WriteError("cannot write " + path.string() + ": " + reason());
}

}  // namespace wingle::synth
