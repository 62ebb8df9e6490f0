#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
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
    // Starts reading, on a thread, the rasters that the last launch's first frame read, so that
    // this launch's first frame finds them in memory; called before the window opens, whose
    // start mostly waits (on the X server, on D-Bus).
    void read_ahead();
    // The raster of `content` made when w x h was asked for (ARGB8888), or null when none is
    // stored or the stored one does not pass the check.
    SDL_Surface* load(uint64_t content, int w, int h);
    // The first frame is drawn: the rasters it read are the ones the next launch reads ahead.
    void first_frame_drawn();
    // Keeps a copy of the surface's pixels for later launches.
    void store(uint64_t content, int w, int h, SDL_Surface* surface);
    // Waits until every write asked for so far is on disk.
    void flush();

    std::string path_of(uint64_t content, int w, int h) const;

  private:
    struct read_raster {
        uint64_t content;
        int asked_w, asked_h;
        SDL_Surface* surface;  // owned until load() hands it over
    };
    struct job {
        uint64_t content;
        int asked_w, asked_h, w, h;
        std::vector<uint32_t> pixels;
    };
    // The raster in `f` if it passes the check, else null; the file stays open.
    SDL_Surface* read_file(std::FILE* f, uint64_t content, int w, int h) const;
    void read_listed();
    void work();
    // The bytes written, 0 when the write failed.
    uintmax_t write(const job& j) const;
    // What the folder holds once it is under its bound again.
    uintmax_t prune() const;

    std::string folder_;
    size_t max_bytes_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<job> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
    // Read ahead: the thread, what it read (the main thread looks only once it is joined), the
    // list it read, and what this launch's first frame has read so far.
    std::thread ahead_;
    std::vector<read_raster> ahead_read_;
    std::string ahead_list_;
    std::string first_frame_list_;
    bool first_frame_ = true;
};

}  // namespace wingle
