#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wingle {

// A fast 64-bit hash of bytes (not a cryptographic one): the key of a picture's content and the
// checksum of a stored raster.
uint64_t content_hash(const void* data, size_t size, uint64_t seed = 0);

// Rasters kept on disk across launches, so a picture is rasterised once per content and size and
// not at every start. One file per raster, named by the picture's content hash and the pixel size;
// each is checked when read (a header with a magic, the size and a checksum of the pixels), and a
// file that fails the check is ignored and written again. Writes happen on a thread of their own,
// off the frame. The folder is safe to delete; it is kept under a size bound. An empty folder
// turns the cache off.
class RasterCache {
  public:
    explicit RasterCache(std::string folder, size_t max_bytes = size_t{64} << 20);
    ~RasterCache();  // finishes the writes already asked for
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    bool enabled() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    // The raster of `content` made when w x h was asked for (ARGB8888), or null when none is
    // stored or the stored one does not pass the check.
    SDL_Surface* load(uint64_t content, int w, int h) const;
    // Keeps a copy of the surface's pixels for later launches.
    void store(uint64_t content, int w, int h, SDL_Surface* surface);
    // Waits until every write asked for so far is on disk.
    void flush();

    std::string path_of(uint64_t content, int w, int h) const;

  private:
    struct job {
        uint64_t content;
        int asked_w, asked_h, w, h;
        std::vector<uint32_t> pixels;
    };
    void work();
    void write(const job& j) const;
    void prune() const;

    std::string folder_;
    size_t max_bytes_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<job> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace wingle
