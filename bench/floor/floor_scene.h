// What the sprite floor draws each frame, shared by the desktop floor and the web floor so that
// both hold the game against the same work: 30 textured sprites moving over a cleared screen and
// one line of text rasterised every frame.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace floor_scene {

constexpr int sprite_count = 30;
constexpr int sprite_px = 96;
constexpr std::array<const char*, 3> sprite_art = {"ball_0.svg", "ring_0_back.svg", "wing_0.svg"};

inline SDL_Texture* load_svg(SDL_Renderer* r, const std::string& path, int px) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, px, px);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

struct Sprites {
    std::array<SDL_Texture*, sprite_art.size()> textures{};
    TTF_Font* font = nullptr;

    // The art and the font from an asset folder laid out as the game's; false (and a line on
    // stderr) when any of them cannot be read.
    bool load(SDL_Renderer* renderer, const std::string& assets) {
        for (size_t i = 0; i < sprite_art.size(); ++i) {
            textures[i] = load_svg(renderer, assets + "/art/" + sprite_art[i], sprite_px);
            if (!textures[i]) {
                std::fprintf(stderr, "floor: cannot load %s: %s\n", sprite_art[i], SDL_GetError());
                return false;
            }
        }
        if (TTF_Init() != 0 ||
            !(font = TTF_OpenFont((assets + "/fonts/Comfortaa-Bold.ttf").c_str(), 48))) {
            std::fprintf(stderr, "floor: no font: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }

    void draw(SDL_Renderer* renderer, double seconds, long frame) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        for (int i = 0; i < sprite_count; ++i) {
            const double phase = seconds * (0.5 + 0.05 * i) + i;
            const SDL_Rect dst{
                static_cast<int>((0.5 + 0.45 * std::sin(phase)) * (w - sprite_px)),
                static_cast<int>((0.5 + 0.45 * std::cos(phase * 1.3)) * (h - sprite_px)), sprite_px,
                sprite_px};
            SDL_RenderCopy(renderer, textures[i % textures.size()], nullptr, &dst);
        }
        const std::string line =
            "Score " + std::to_string(frame / 30) + "  frame " + std::to_string(frame);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255})) {
            if (SDL_Texture* tt = SDL_CreateTextureFromSurface(renderer, s)) {
                const SDL_Rect dst{20, 20, s->w, s->h};
                SDL_RenderCopy(renderer, tt, nullptr, &dst);
                SDL_DestroyTexture(tt);
            }
            SDL_FreeSurface(s);
        }
    }

    void release() {
        if (font) TTF_CloseFont(font);
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        font = nullptr;
        textures = {};
    }
};

}  // namespace floor_scene
