#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/raster_cache.h"
#include "platform/render/texture_parts.h"

namespace wingle {

// The pictures of assets/art as textures, rasterised from SVG the first time they are shown at a
// size and kept by (file, pixel size); with a cache folder, rasters are kept on disk for later
// launches too. A missing or broken file is logged once and drawn as a magenta check.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;     // the raster's size
        bool opaque = false;  // every pixel fully opaque: may be copied without blending
        bool placeholder = false;
        // Its opaque and its blended rectangles, when copying them apart saves work.
        std::vector<TexturePart> parts;
    };

    // `disk`: where rasters are kept across launches, if anywhere.
    TextureCache(SDL_Renderer* renderer, std::string art_dir, RasterCache* disk = nullptr,
                 size_t budget_bytes = size_t{256} << 20);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture rasterised to w x h pixels: within a pixel of it when the art has about that
    // shape, exactly w x h (stretched) when it has another.
    const Texture& get(const std::string& file, int w, int h);
    // Width over height of the art as drawn; 1 for a file that cannot be read.
    float aspect_of(const std::string& file);

    // Drops the least recently used rasters while over the memory budget, never one used in the
    // frame that just ended.
    void end_frame();

    int rasters_made() const { return rasters_made_; }
    // Rasters taken from the disk cache instead of made.
    int rasters_read() const { return rasters_read_; }
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

  private:
    struct entry {
        Texture tex;
        uint64_t last_used = 0;
    };
    // "file@WxH", written into `key_`, which keeps its room: looked up for every sprite drawn.
    const std::string& key(const std::string& file, int w, int h);
    std::optional<std::string> read_art(const std::string& file);
    SDL_Surface* rasterise(const std::string& file, const std::string& bytes, int w, int h);
    const Texture& placeholder();
    void fail(const std::string& file, const std::string& why);

    SDL_Renderer* renderer_;
    std::string art_dir_;
    size_t budget_;
    std::unordered_map<std::string, entry> entries_;
    std::unordered_map<std::string, float> aspects_;
    std::unordered_set<std::string> broken_;
    std::string key_;
    Texture placeholder_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    int rasters_made_ = 0, rasters_read_ = 0;
    RasterCache* disk_;
};

// Makes a texture that can be scaled smoothly; the surface is left to the caller.
SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace wingle
