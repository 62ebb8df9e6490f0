/*
 * Keeps ARGB8888 rasters as files, each with a header and a checksum, and moves most of the disk
 * work to two threads. One reads ahead the rasters named in a list; load() joins it before
 * touching its results, so that state needs no lock. The other takes copies queued by store(),
 * writes them and deletes old files when the folder outgrows its bound. The mutex guards only the
 * queue and the two flags, and is never held during disk work. Calling first_frame_drawn() ends
 * the recording of names and saves them for the next launch.
 */
#include "platform/render/raster_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace wingle {
namespace {

namespace fs = std::filesystem;

constexpr char magic[8] = {'W', 'R', 'A', 'S', 'T', 'E', 'R', '1'};
constexpr const char* extension = ".raster";
// The rasters the last first frame read, one name a line.
constexpr const char* first_frame_file = "first-frame.list";
constexpr size_t longest_list = 64 * 1024;

// The size asked for and the raster's own (a picture keeps its shape, so they may differ).
struct header {
    char magic[8];
    uint32_t asked_w, asked_h;
    uint32_t w, h;
    uint64_t content;
    uint64_t checksum;
};
// The struct goes to disk as it lies in memory, in the machine's byte order; 8 + 4 * 4 + 2 * 8 =
// 40 shows that it holds no padding.
static_assert(sizeof(header) == 40);
// Bounds the sides before a surface is made from them, since the checksum can be tested only after
// the pixels are read.
constexpr uint32_t largest_side = 16384;

constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;

uint64_t rotl(uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}
uint64_t lane(uint64_t acc, uint64_t word) {
    return rotl(acc + word * k2, 31) * k1;
}
uint64_t avalanche(uint64_t h) {
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k1;
    return h ^ (h >> 32);
}

uint64_t checksum_of(uint64_t content, uint32_t w, uint32_t h, const void* pixels) {
    // Content and size go into the seed, so the same bytes as 2x8 and as 4x4 pixels give different
    // sums.
    return content_hash(pixels, size_t{w} * h * 4, content ^ (uint64_t{w} << 32 | h));
}

bool header_fits(const header& head, uint64_t content, int w, int h) {
    return std::memcmp(head.magic, magic, sizeof magic) == 0 &&
           head.asked_w == static_cast<uint32_t>(w) && head.asked_h == static_cast<uint32_t>(h) &&
           head.content == content && head.w > 0 && head.h > 0 && head.w <= largest_side &&
           head.h <= largest_side;
}

std::string name_of(uint64_t content, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(content), w,
                  h);
    return name;
}

}  // namespace

// Whole 32-byte blocks go through the four lanes, then 8-byte words and single bytes into the
// joined value: 45 bytes make one block, one word and five bytes. The results live on in file
// names and headers, so a change to the constants or steps makes stored rasters unfindable.
uint64_t content_hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Four lanes side by side, so the processor works on them at once.
    uint64_t a = seed + k1 + k2, b = seed + k2, c = seed, d = seed - k1;
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        a = lane(a, w[0]);
        b = lane(b, w[1]);
        c = lane(c, w[2]);
        d = lane(d, w[3]);
    }
    uint64_t h = rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18) + size;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = lane(h, w);
    }
    for (; i < size; ++i) h = (h ^ p[i]) * k1;
    return avalanche(h);
}

RasterCache::RasterCache(std::string folder, size_t max_bytes)
    : folder_(std::move(folder)), max_bytes_(max_bytes) {}

RasterCache::~RasterCache() {
    {
        // Set under the lock, so the worker can't miss it between testing its condition and
        // falling asleep. It leaves its loop only once the queue is empty, which is why the join
        // waits for pending writes.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (ahead_.joinable()) ahead_.join();
    for (const read_raster& r : ahead_read_) SDL_FreeSurface(r.surface);
}

std::string RasterCache::path_of(uint64_t content, int w, int h) const {
    return folder_ + "/" + name_of(content, w, h) + extension;
}

void RasterCache::read_ahead() {
    // Assigning to a thread that is still joinable would end the program, so a second call before
    // the join does nothing.
    if (!enabled() || ahead_.joinable()) return;
    ahead_ = std::thread([this] { read_listed(); });
}

// On the read-ahead thread: files, and SDL surfaces, which any thread may make; their fresh
// pixels are written here, off the main thread.
void RasterCache::read_listed() {
    std::FILE* list = std::fopen((folder_ + "/" + first_frame_file).c_str(), "rb");
    if (!list) return;
    std::string text(longest_list, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), list));
    std::fclose(list);
    // Kept as read, so first_frame_drawn() can compare it with the new list byte for byte.
    ahead_list_ = text;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        unsigned long long content = 0;
        int w = 0, h = 0;
        // Formatting the numbers back must give the same line, which drops lines that merely begin
        // well, such as one ending in "64x32x".
        if (std::sscanf(line.c_str(), "%16llx-%dx%d", &content, &w, &h) != 3 ||
            name_of(content, w, h) != line || w <= 0 || h <= 0)
            continue;
        std::FILE* f = std::fopen(path_of(content, w, h).c_str(), "rb");
        if (!f) continue;
        SDL_Surface* s = read_file(f, content, w, h);
        std::fclose(f);
        if (s) ahead_read_.push_back({content, w, h, s});
    }
}

SDL_Surface* RasterCache::load(uint64_t content, int w, int h) {
    if (!enabled() || w <= 0 || h <= 0) return nullptr;
    // Waits for the whole list, not just this raster; later calls find the thread joined and go
    // straight on.
    if (ahead_.joinable()) ahead_.join();
    // Noted before the lookup, so a miss is listed too: once stored, it is read ahead at the next
    // launch.
    if (first_frame_ && first_frame_list_.size() < longest_list)
        first_frame_list_ += name_of(content, w, h) + "\n";
    // A name listed twice was read twice, and each load takes one of the copies.
    for (auto it = ahead_read_.begin(); it != ahead_read_.end(); ++it) {
        if (it->content != content || it->asked_w != w || it->asked_h != h) continue;
        SDL_Surface* s = it->surface;
        ahead_read_.erase(it);  // read once: a texture keeps it from here
        return s;
    }
    std::FILE* f = std::fopen(path_of(content, w, h).c_str(), "rb");
    if (!f) return nullptr;
    SDL_Surface* s = read_file(f, content, w, h);
    std::fclose(f);
    return s;
}

SDL_Surface* RasterCache::read_file(std::FILE* f, uint64_t content, int w, int h) const {
    header head{};
    SDL_Surface* s = nullptr;
    const bool head_ok =
        std::fread(&head, sizeof head, 1, f) == 1 && header_fits(head, content, w, h);
    if (head_ok) {
        s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(head.w), static_cast<int>(head.h),
                                           32, SDL_PIXELFORMAT_ARGB8888);
    }
    // The pixels are read in one go, which fits only a surface without gaps between its rows.
    bool ok = s && s->pitch == s->w * 4;
    if (ok) {
        const size_t n = size_t{head.w} * head.h;
        // Exactly the pixels and nothing after them.
        ok = std::fread(s->pixels, 4, n, f) == n && std::fgetc(f) == EOF &&
             checksum_of(content, head.w, head.h, s->pixels) == head.checksum;
    }
    if (!ok && s) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

// The pixels are copied before returning, so the caller may change or free the surface while the
// write is still queued. Rows are copied one by one because the surface's pitch may be wider than
// its pixels, while the job holds them tightly packed.
void RasterCache::store(uint64_t content, int w, int h, SDL_Surface* surface) {
    if (!enabled() || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    job j{content, w, h, surface->w, surface->h, {}};
    j.pixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(j.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w),
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(j));
        // The thread starts with the first store, so a launch that stores nothing never has one.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void RasterCache::first_frame_drawn() {
    if (!first_frame_) return;
    first_frame_ = false;
    if (ahead_.joinable()) ahead_.join();
    // Surfaces that no load() claimed are still owned here.
    for (const read_raster& r : ahead_read_) SDL_FreeSurface(r.surface);
    ahead_read_.clear();
    // Written only when it changed: a start like the last writes nothing.
    if (!enabled() || first_frame_list_ == ahead_list_ || first_frame_list_.size() > longest_list)
        return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = folder_ + "/" + first_frame_file, part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(first_frame_list_.data(), 1, first_frame_list_.size(), f) ==
              first_frame_list_.size();
    // The close comes first in the expression so that it happens even after a failed write;
    // buffered data may also fail only at this point.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(part, path, ec);
    if (!ok || ec) fs::remove(part, ec);
}

void RasterCache::flush() {
    std::unique_lock lock(mutex_);
    // A job being written has already left the queue, so an empty queue alone doesn't mean that
    // the disk is up to date.
    done_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void RasterCache::work() {
    // Kept under its bound while the game plays too, not only from one start to the next.
    uintmax_t held = prune();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and nothing left to write
        job j = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while writing, so store() never waits for the disk.
        lock.unlock();
        // A running estimate: replacing an existing file adds its size again, and the next prune
        // counts the folder afresh.
        held += write(j);
        if (held > max_bytes_) held = prune();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) done_.notify_all();
    }
    done_.notify_all();
}

uintmax_t RasterCache::write(const job& j) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = path_of(j.content, j.asked_w, j.asked_h);
    // Written aside and renamed, so a reader never sees half a file.
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return 0;
    header head{};
    std::memcpy(head.magic, magic, sizeof magic);
    head.asked_w = static_cast<uint32_t>(j.asked_w);
    head.asked_h = static_cast<uint32_t>(j.asked_h);
    head.w = static_cast<uint32_t>(j.w);
    head.h = static_cast<uint32_t>(j.h);
    head.content = j.content;
    head.checksum = checksum_of(j.content, head.w, head.h, j.pixels.data());
    bool ok = std::fwrite(&head, sizeof head, 1, f) == 1 &&
              std::fwrite(j.pixels.data(), 4, j.pixels.size(), f) == j.pixels.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(part, path, ec);
    if (!ok || ec) {
        fs::remove(part, ec);
        return 0;
    }
    // A 64x32 raster counts 40 + 2048 * 4 = 8232 bytes.
    return sizeof head + j.pixels.size() * 4;
}

// Oldest first, until the folder is well under its bound again.
uintmax_t RasterCache::prune() const {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    uintmax_t total = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // Passes over the first-frame list and the ".part" files, which are neither counted nor
        // deleted.
        if (it->path().extension() != extension) continue;
        const uintmax_t size = it->file_size(ec);
        if (ec) continue;
        total += size;
        files.emplace_back(it->last_write_time(ec), it->path());
    }
    if (total <= max_bytes_) return total;
    // Ordered by time of writing, with the path breaking ties; loading a raster doesn't make it
    // any younger.
    std::sort(files.begin(), files.end());
    for (const auto& [when, path] : files) {
        // Stops at three quarters, 48 MiB of the default 64, so that the next write doesn't set
        // off another prune at once.
        if (total <= max_bytes_ / 4 * 3) break;
        const uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) total -= size;
    }
    return total;
}

}  // namespace wingle
