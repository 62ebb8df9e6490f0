// The drawing of a frame, read back from SDL's software renderer: what is in front, tints, flips,
// tiling, parallax, group alpha, clipping, the pressed look, and what a broken art file shows.
#include "platform/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/paint.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

struct rgb {
    int r, g, b;
};

// Solid pictures, and one whose left half is red and right half blue, to see flips.
void write_art(const fs::path& dir) {
    fs::create_directories(dir / "art");
    auto svg = [&](const char* name, const std::string& body, int w = 64, int h = 64) {
        std::ofstream(dir / "art" / name)
            << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
            << "' viewBox='0 0 " << w << ' ' << h << "'>" << body << "</svg>";
    };
    svg("red.svg", "<rect width='64' height='64' fill='#ff0000'/>");
    svg("blue.svg", "<rect width='64' height='64' fill='#0000ff'/>");
    svg("white.svg", "<rect width='64' height='64' fill='#ffffff'/>");
    svg("halves.svg",
        "<rect width='32' height='64' fill='#ff0000'/>"
        "<rect x='32' width='32' height='64' fill='#0000ff'/>");
    svg("wide.svg", "<rect width='128' height='64' fill='#00ff00'/>", 128, 64);
    // Clear at the top, a see-through band, opaque below: drawn by parts.
    svg("layer.svg",
        "<rect y='20' width='64' height='8' fill='#0000ff' fill-opacity='0.5'/>"
        "<rect y='28' width='64' height='36' fill='#ff0000'/>");
    std::ofstream(dir / "art" / "broken.svg") << "this is not a picture";
    fs::create_directories(dir / "fonts");
    fs::copy_file(fs::path(asset_dir()) / "fonts" / "Comfortaa-Bold.ttf",
                  dir / "fonts" / "Comfortaa-Bold.ttf", fs::copy_options::overwrite_existing);
}

class Drawing : public ::testing::Test {
  protected:
    static constexpr int W = 640, H = 360;  // 16:9, 36 pixels per world unit

    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("wingle-draw-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        write_art(dir_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        drawer_ = std::make_unique<SdlRenderer>(renderer_, dir_.string());
        camera_ = &h_.engine().create("Camera");
        camera_->add<Camera>().background = {0, 0, 0, 1};
        h_.engine().ui().set_canvas_size(drawer_->layout().canvas);
    }
    void TearDown() override {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(dir_);
    }

    SpriteRenderer& sprite(const std::string& art, Vec2 at, Vec2 size, int order = 0) {
        SceneObject& o = h_.engine().create(art);
        o.position = {at.x, at.y, 0};
        auto& r = o.add<SpriteRenderer>();
        r.sprite = {art};
        r.size = size;
        r.sorting_order = order;
        return r;
    }
    void draw() {
        h_.frame();  // starts components, as a frame would before drawing
        drawer_->draw(h_.engine());
        SDL_RenderFlush(renderer_);
    }
    rgb at(int x, int y) const {
        const auto* px = static_cast<const uint32_t*>(surface_->pixels);
        const uint32_t v = px[y * surface_->pitch / 4 + x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255)};
    }
    // World point to surface pixel, for a camera at the origin.
    rgb at_world(float x, float y) const {
        return at(static_cast<int>(W / 2 + x * 36), static_cast<int>(H / 2 - y * 36));
    }

    Harness h_{Harness::bare};
    fs::path dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    SceneObject* camera_ = nullptr;
};

#define EXPECT_RGB(c, R, G, B)    \
    do {                          \
        const rgb got = (c);      \
        EXPECT_NEAR(got.r, R, 8); \
        EXPECT_NEAR(got.g, G, 8); \
        EXPECT_NEAR(got.b, B, 8); \
    } while (0)

TEST_F(Drawing, HigherSortingOrdersDrawInFrontWhateverTheirCreationOrder) {
    sprite("red.svg", {0, 0}, {2, 2}, 3);
    sprite("blue.svg", {0.5f, 0}, {2, 2}, 1);
    draw();
    EXPECT_RGB(at_world(0.2f, 0), 255, 0, 0);  // both: red is in front
    EXPECT_RGB(at_world(1.3f, 0), 0, 0, 255);  // blue only
    EXPECT_RGB(at_world(-3, 0), 0, 0, 0);      // background
}

TEST_F(Drawing, WithinOneOrderLowerZDrawsFirst) {
    auto& front = sprite("red.svg", {0, 0}, {2, 2});
    front.object().position.z = 1;
    auto& back = sprite("blue.svg", {0, 0}, {2, 2});
    back.object().position.z = -1;
    draw();
    EXPECT_RGB(at_world(0, 0), 255, 0, 0);
}

TEST_F(Drawing, TintMultipliesColourAndAlpha) {
    sprite("white.svg", {-2, 0}, {2, 2}).color = {0, 1, 0, 1};
    sprite("white.svg", {2, 0}, {2, 2}).color = {1, 1, 1, 0.5f};
    draw();
    EXPECT_RGB(at_world(-2, 0), 0, 255, 0);
    EXPECT_RGB(at_world(2, 0), 128, 128, 128);  // half over black
}

TEST_F(Drawing, FlipAndNegativeScaleMirrorThePicture) {
    sprite("halves.svg", {-3, 0}, {2, 2});
    sprite("halves.svg", {0, 0}, {2, 2}).flip_x = true;
    sprite("halves.svg", {3, 0}, {2, 2}).object().scale.x = -1;
    draw();
    EXPECT_RGB(at_world(-3.5f, 0), 255, 0, 0);
    EXPECT_RGB(at_world(-0.5f, 0), 0, 0, 255);
    EXPECT_RGB(at_world(2.5f, 0), 0, 0, 255);
}

TEST_F(Drawing, RotationTurnsCounterClockwise) {
    // Turned by 90 degrees, the left (red) half ends up at the bottom.
    sprite("halves.svg", {0, 0}, {2, 2}).object().rotation = 90;
    draw();
    EXPECT_RGB(at_world(0, -0.5f), 255, 0, 0);
    EXPECT_RGB(at_world(0, 0.5f), 0, 0, 255);
}

TEST_F(Drawing, ATiledRowCoversItsLengthAndStopsThere) {
    // Tiles 1.5 wide over 5 units centred on x = 0: from -2.5 to 2.5, the last tile cut.
    sprite("halves.svg", {0, 0}, {1.5f, 1}).tile_width = 5;
    draw();
    EXPECT_RGB(at_world(-2.4f, 0), 255, 0, 0);  // the first tile's left half
    EXPECT_RGB(at_world(-1.6f, 0), 0, 0, 255);  // its right half
    EXPECT_RGB(at_world(-0.9f, 0), 255, 0, 0);  // the second tile starts at -1
    EXPECT_RGB(at_world(2.4f, 0), 255, 0, 0);   // the cut tile keeps its first third: red
    EXPECT_RGB(at_world(2.7f, 0), 0, 0, 0);     // nothing past the end
}

TEST_F(Drawing, ParallaxOneStaysOnScreenAndDistantRowsNeverRunOut) {
    auto& sky = sprite("red.svg", {0, 2}, {2, 1});
    sky.parallax = 1;
    auto& hills = sprite("blue.svg", {0, -2}, {2, 1});
    hills.parallax = 0.5f;
    hills.tile_width = 6;
    camera_->position.x = 500;
    draw();
    EXPECT_RGB(at_world(0, 2), 255, 0, 0);
    EXPECT_RGB(at_world(-8, -2), 0, 0, 255);
    EXPECT_RGB(at_world(8, -2), 0, 0, 255);
}

TEST_F(Drawing, ABrokenOrMissingArtFileShowsMagentaChecksAndIsLoggedOnce) {
    sprite("broken.svg", {-3, 0}, {2, 2});
    sprite("nowhere.svg", {3, 0}, {2, 2});
    draw();
    draw();
    auto magenta_or_black = [](rgb c) {
        return (c.r > 240 && c.g < 10 && c.b > 240) || (c.r < 10 && c.g < 10 && c.b < 10);
    };
    int magenta = 0;
    for (float x = -3.9f; x < -2.1f; x += 0.1f) {
        const rgb c = at_world(x, 0.3f);
        EXPECT_TRUE(magenta_or_black(c));
        magenta += c.r > 240;
    }
    EXPECT_GT(magenta, 3);
    EXPECT_RGB(at_world(2.3f, 0.9f), 255, 0, 255);
    int broken_lines = 0, missing_lines = 0;
    for (auto& l : h_.log_lines()) {
        broken_lines += l.find("broken.svg") != std::string::npos &&
                        l.find("cannot be drawn") != std::string::npos;
        missing_lines +=
            l.find("nowhere.svg") != std::string::npos && l.find("is missing") != std::string::npos;
    }
    EXPECT_EQ(broken_lines, 1);
    EXPECT_EQ(missing_lines, 1);
}

TEST_F(Drawing, ArtIsRasterisedOnceASizeAndOnlyWhenShown) {
    sprite("red.svg", {0, 0}, {2, 2});
    auto& hidden = sprite("blue.svg", {3, 0}, {2, 2});
    hidden.object().set_active(false);
    draw();
    draw();
    draw();
    EXPECT_EQ(drawer_->textures().rasters_made(), 1);
    hidden.object().set_active(true);
    draw();
    EXPECT_EQ(drawer_->textures().rasters_made(), 2);
    // The same art at another size is another raster; back at the first, the kept one.
    hidden.size = {3, 3};
    draw();
    hidden.size = {2, 2};
    draw();
    EXPECT_EQ(drawer_->textures().rasters_made(), 3);
}

TEST_F(Drawing, ArtOfAnotherShapeIsRasterisedToExactlyItsBox) {
    // A 2:1 picture shown square is stretched once when rasterised, so every frame copies it one
    // to one instead of scaling it.
    const auto& t = drawer_->textures().get("wide.svg", 100, 100);
    EXPECT_EQ(t.w, 100);
    EXPECT_EQ(t.h, 100);
    EXPECT_NEAR(drawer_->textures().aspect_of("wide.svg"), 2, 0.02f);
    sprite("wide.svg", {0, 0}, {3, 3});
    draw();
    EXPECT_RGB(at_world(-1.4f, 1.4f), 0, 255, 0);
    EXPECT_RGB(at_world(1.4f, -1.4f), 0, 255, 0);
    EXPECT_RGB(at_world(1.6f, 0), 0, 0, 0);
}

TEST_F(Drawing, APictureCopiedOneToOneIsDrawnByItsPartsAndLooksTheSame) {
    sprite("wide.svg", {0, 0}, {16, 8}, 0);  // green behind
    // 8 units of 36 pixels: a 288 pixel square raster, copied one to one.
    sprite("layer.svg", {0, 0}, {8, 8}, 1);
    draw();
    const auto& t = drawer_->textures().get("layer.svg", 288, 288);
    ASSERT_FALSE(t.parts.empty());
    bool opaque = false, blended = false;
    for (const TexturePart& p : t.parts) {
        opaque |= p.opaque;
        blended |= !p.opaque;
        EXPECT_GE(p.rect.y + p.rect.h, 20 * 288 / 64);  // nothing of the clear top
    }
    EXPECT_TRUE(opaque && blended);
    EXPECT_RGB(at_world(0, 3.5f), 0, 255, 0);     // clear: the green shows
    EXPECT_RGB(at_world(-3, 0.9f), 0, 128, 128);  // half blue over green
    EXPECT_RGB(at_world(2, -2), 255, 0, 0);       // opaque red
}

TEST_F(Drawing, OnlyWhatChangedIsDrawnAgain) {
    auto& back = sprite("white.svg", {-3, 0}, {2, 2}, 0);
    sprite("white.svg", {0, 0}, {2, 2}, 1);
    sprite("halves.svg", {3, 0}, {2, 2}, 2);
    auto& front = sprite("red.svg", {5, 2}, {1, 1}, 3);
    draw();
    const size_t all = drawer_->frame_cache().drawn();
    ASSERT_GT(all, 4u);
    draw();
    EXPECT_EQ(drawer_->frame_cache().drawn(), 0u);  // nothing moved
    EXPECT_EQ(drawer_->frame_cache().cached(), all);
    // The moving sprite is drawn again where it was and where it is, over what lies there.
    for (float x : {5.0f, 4.0f, 3.0f}) {
        front.object().position.x = x;
        draw();
        EXPECT_LT(drawer_->frame_cache().drawn(), all);
        EXPECT_RGB(at_world(x, 2), 255, 0, 0);
        EXPECT_RGB(at_world(-3, 0), 255, 255, 255);
        EXPECT_RGB(at_world(3.5f, 0), 0, 0, 255);
    }
    EXPECT_RGB(at_world(5, 2), 0, 0, 0);  // where it was
    EXPECT_RGB(at_world(4, 2), 0, 0, 0);
    // A change under what stands still shows at once, and so does a sprite gone.
    back.color = {0, 1, 0, 1};
    draw();
    EXPECT_RGB(at_world(-3, 0), 0, 255, 0);
    back.object().set_active(false);
    draw();
    EXPECT_RGB(at_world(-3, 0), 0, 0, 0);
    EXPECT_RGB(at_world(3, 2), 255, 0, 0);
}

TEST_F(Drawing, ATurnedSpriteIsDrawnAgainOverAllItCovers) {
    sprite("blue.svg", {0, 0}, {6, 4}, 0);
    auto& bar = sprite("red.svg", {0, 0}, {4, 0.5f}, 1);
    draw();
    for (float degrees : {30.0f, 60.0f, 90.0f}) {
        bar.object().rotation = degrees;
        draw();
    }
    // Upright now: red along y, and blue again where its ends were at every turn before.
    EXPECT_RGB(at_world(0, 1.8f), 255, 0, 0);
    EXPECT_RGB(at_world(1.8f, 0), 0, 0, 255);
    EXPECT_RGB(at_world(1.5f, 0.9f), 0, 0, 255);
    EXPECT_RGB(at_world(0.9f, 1.5f), 0, 0, 255);
}

class UiDrawing : public Drawing {
  protected:
    SceneObject& canvas() {
        if (!canvas_) {
            canvas_ = &h_.engine().create("Canvas");
            canvas_->add<Canvas>();
        }
        return *canvas_;
    }
    SceneObject& element(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject& o = h_.engine().create(name, &parent);
        o.add<UiRect>().fixed({0, 0}, pos, size);
        return o;
    }
    // Canvas point (1080 high, 1920 wide here) to surface pixel.
    rgb at_canvas(float x, float y) const {
        return at(static_cast<int>(x / 3), static_cast<int>((1080 - y) / 3));
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(UiDrawing, ImagesWithoutArtAreRoundedRectanglesOfTheirColour) {
    SceneObject& box = element(canvas(), "Box", {960, 540}, {600, 300});
    auto& img = box.add<Image>();
    img.color = {0, 0, 1, 1};
    img.corner_radius = 60;
    draw();
    EXPECT_RGB(at_canvas(960, 540), 0, 0, 255);
    EXPECT_RGB(at_canvas(1230, 420), 0, 0, 255);  // near a corner, inside the rounding
    EXPECT_RGB(at_canvas(663, 393), 0, 0, 0);     // in the very corner, outside the rounding
}

TEST_F(UiDrawing, GroupAlphaFadesEverythingBelowIt) {
    SceneObject& panel = element(canvas(), "Panel", {960, 540}, {600, 300});
    panel.add<CanvasGroup>().alpha = 0.5f;
    SceneObject& child = element(panel, "Child", {300, 150}, {200, 100});
    child.add<Image>().sprite = {"white.svg"};
    draw();
    EXPECT_RGB(at_canvas(960, 540), 128, 128, 128);
    panel.component<CanvasGroup>().alpha = 0;
    draw();
    EXPECT_RGB(at_canvas(960, 540), 0, 0, 0);
}

TEST_F(UiDrawing, PreserveAspectFitsTheArtInsideItsRect) {
    SceneObject& e = element(canvas(), "Wide", {960, 540}, {600, 600});
    auto& img = e.add<Image>();
    img.sprite = {"wide.svg"};
    img.preserve_aspect = true;
    draw();
    EXPECT_RGB(at_canvas(960, 540), 0, 255, 0);
    EXPECT_RGB(at_canvas(960, 800), 0, 0, 0);  // above the 600 x 300 picture
}

TEST_F(UiDrawing, AScrollViewClipsItsContent) {
    SceneObject& view = element(canvas(), "View", {960, 540}, {600, 300});
    auto& sv = view.add<ScrollView>();
    SceneObject& content = element(view, "Content", {300, 150}, {600, 900});
    sv.content = content;
    content.add<Image>().sprite = {"red.svg"};
    draw();
    EXPECT_RGB(at_canvas(960, 540), 255, 0, 0);
    EXPECT_RGB(at_canvas(960, 800), 0, 0, 0);  // content beyond the viewport is cut
    sv.clip = false;
    draw();
    EXPECT_RGB(at_canvas(960, 800), 255, 0, 0);
}

TEST_F(UiDrawing, AHeldButtonIsDrawnSmallerAndDarker) {
    SceneObject& b = element(canvas(), "Button", {960, 540}, {600, 300});
    b.add<Image>().sprite = {"white.svg"};
    b.add<Button>();
    draw();
    const float edge_x = 960 - 600 / 2 + 9;  // just inside the left edge
    EXPECT_RGB(at_canvas(edge_x, 540), 255, 255, 255);
    h_.engine().pointer().press({960, 540});
    draw();  // held: the press is taken in the frame, the release has not come
    ASSERT_EQ(h_.engine().ui().pressed(), &b);
    EXPECT_RGB(at_canvas(edge_x, 540), 0, 0, 0);
    const rgb c = at_canvas(960, 540);
    EXPECT_LT(c.r, 235);
    EXPECT_GT(c.r, 150);
}

TEST_F(UiDrawing, LabelsAreDrawnWithShadowAndTheirTextIsMadeOnlyWhenItChanges) {
    SceneObject& e = element(canvas(), "Score", {960, 540}, {600, 200});
    auto& l = e.add<Label>();
    l.text = "88";
    l.font_size = 150;
    l.color = {1, 1, 0, 1};
    l.outline = {0, 0, 1, 1};
    l.outline_width = 8;
    int yellow = 0, blue = 0;
    draw();
    draw();
    for (int y = 440 / 3; y < 640 / 3; ++y) {
        for (int x = 660 / 3; x < 1260 / 3; ++x) {
            const rgb c = at(x, H - y);
            yellow += c.r > 200 && c.g > 200 && c.b < 60;
            blue += c.r < 60 && c.g < 60 && c.b > 200;
        }
    }
    EXPECT_GT(yellow, 200);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(drawer_->texts().texts_made(), 2);  // the glyphs and their outline
    l.color = {1, 1, 1, 1};
    draw();
    EXPECT_EQ(drawer_->texts().texts_made(), 2);  // a colour is a tint, not new text
    l.text = "89";
    draw();
    EXPECT_EQ(drawer_->texts().texts_made(), 4);
}

// The texts a scene comes in with are kept on disk for the next start; those that play makes
// later (a score going up) are not, or a long session would fill the cache folder with numbers.
TEST_F(UiDrawing, TextsAreKeptOnDiskAsAScenesComesInAndNotAsItPlays) {
    const fs::path cache = dir_ / "cache";
    Label* shown = nullptr;
    auto scene_showing = [&](const std::string& text) {
        return [&, text](Engine& e) {
            SceneObject& c = e.create("Canvas");
            c.add<Canvas>();
            SceneObject& o = e.create("Score", &c);
            o.add<UiRect>().fixed({0, 0}, {960, 540}, {600, 200});
            shown = &o.add<Label>();
            shown->text = text;
            shown->font_size = 90;
        };
    };
    Engine& e = h_.engine();
    e.scene_list().add({"A", scene_showing("88")});
    e.scene_list().add({"B", scene_showing("77")});
    e.scene_list().add({"C", scene_showing("89")});
    auto frames = [&](SdlRenderer& drawer, int n) {
        for (int i = 0; i < n; ++i) {
            h_.frame();
            drawer.draw(e);
        }
    };
    {
        SdlRenderer drawer(renderer_, dir_.string(), SDL_PIXELFORMAT_ARGB8888, cache.string());
        ASSERT_TRUE(e.load_scene_now("A"));
        frames(drawer, 5);
        shown->text = "89";
        frames(drawer, 2);
        ASSERT_TRUE(e.load_scene_now("B"));
        frames(drawer, 2);
        EXPECT_EQ(drawer.texts().texts_made(), 3);
    }  // its writes are finished
    SdlRenderer next(renderer_, dir_.string(), SDL_PIXELFORMAT_ARGB8888, cache.string());
    for (const char* scene : {"A", "B", "C"}) {
        ASSERT_TRUE(e.load_scene_now(scene));
        frames(next, 1);
    }
    EXPECT_EQ(next.texts().texts_read(), 2) << "88 and 77, shown as their scenes came in";
    EXPECT_EQ(next.texts().texts_made(), 1) << "89 came in play";
}

// A press or a pop draws the picture's resting raster, scaled, instead of a raster for each size
// it passes through (a result panel popping in had made some fifty).
TEST_F(UiDrawing, APressOrAPopDrawsThePicturesRestingRasterScaled) {
    SceneObject& b = element(canvas(), "Panel", {960, 540}, {600, 300});
    b.add<Image>().sprite = {"white.svg"};
    b.add<PopIn>();
    b.add<Button>();
    const float edge_x = 960 - 600 / 2 + 9;  // just inside the left edge at rest
    draw();
    EXPECT_RGB(at_canvas(edge_x, 540), 0, 0, 0);  // popping, it starts smaller
    for (int i = 0; i < 40; ++i) draw();
    EXPECT_RGB(at_canvas(edge_x, 540), 255, 255, 255);  // and comes to rest at its size
    h_.engine().pointer().press({960, 540});
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_RGB(at_canvas(edge_x, 540), 0, 0, 0);  // held, it shrinks
    h_.engine().pointer().release({960, 540});
    for (int i = 0; i < 40; ++i) draw();
    EXPECT_RGB(at_canvas(edge_x, 540), 255, 255, 255);
    EXPECT_EQ(drawer_->textures().rasters_made(), 1);
}

TEST_F(UiDrawing, AScaledElementZoomsItsTextInsteadOfMakingNewText) {
    SceneObject& b = element(canvas(), "Pulse", {960, 540}, {900, 300});
    auto& l = b.add<Label>();
    l.text = "88";
    l.font_size = 120;
    l.color = {1, 1, 0, 1};
    auto text_width = [&] {
        int lo = W, hi = -1;
        for (int x = 0; x < W; ++x) {
            for (int y = 0; y < H; ++y) {
                const rgb c = at(x, y);
                if (c.r > 200 && c.g > 200 && c.b < 60) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        return hi - lo;
    };
    draw();
    const int plain = text_width();
    ASSERT_GT(plain, 20);
    for (float s : {1.1f, 1.3f, 1.5f}) {
        b.scale = {s, s, 1};
        draw();
    }
    EXPECT_NEAR(text_width(), plain * 1.5f, plain * 0.1f);
    EXPECT_EQ(drawer_->texts().texts_made(), 1);
}

TEST_F(UiDrawing, AMissingFontSkipsTextWithOneLogLine) {
    fs::remove(dir_ / "fonts" / "Comfortaa-Bold.ttf");
    drawer_ = std::make_unique<SdlRenderer>(renderer_, dir_.string());
    SceneObject& e = element(canvas(), "Text", {960, 540}, {600, 200});
    e.add<Label>().text = "hello";
    draw();
    draw();
    int lines = 0;
    for (auto& line : h_.log_lines()) lines += line.find("Comfortaa-Bold.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_RGB(at_canvas(960, 540), 0, 0, 0);
}

}  // namespace
}  // namespace wingle::testing

namespace wingle::testing {
namespace {

// Draws every frame inside the engine's frame, as the game's window does.
struct frame_drawer : FrameRenderer {
    SdlRenderer* drawer;
    void render(Engine& e) override { drawer->draw(e); }
};

TEST_F(Drawing, ASceneChangeFadesThroughAColourWithoutDelayingTheScene) {
    auto scene = [](const char* art) {
        return [art](Engine& e) {
            e.create("Camera").add<Camera>().background = {0, 0, 0, 1};
            auto& r = e.create(art).add<SpriteRenderer>();
            r.sprite = {art};
            r.size = {40, 20};
        };
    };
    Engine& e = h_.engine();
    e.scene_list().add({"red", scene("red.svg")});
    e.scene_list().add({"blue", scene("blue.svg")});
    frame_drawer d;
    d.drawer = drawer_.get();
    e.set_renderer(&d);
    e.load_scene_now("red");
    h_.frames(3);
    EXPECT_RGB(at(W / 2, H / 2), 255, 0, 0);  // the first scene shows at once

    e.load_scene("blue");
    h_.frame();  // the last frame of the red scene
    h_.frame();  // the blue scene runs from here on
    EXPECT_EQ(e.active_scene_name(), "blue") << "the change is not delayed";
    EXPECT_RGB(at(W / 2, H / 2), 255, 0, 0);  // what shows is the red scene's last picture
    // It darkens into the fade's colour ...
    const Color c = drawer_->scene_fade().color;
    h_.seconds(SceneFade::out_seconds);
    EXPECT_GT(drawer_->scene_fade().cover(), 0.9f);
    EXPECT_RGB(at(W / 2, H / 2), to_byte(c.r), to_byte(c.g), to_byte(c.b));
    // ... and the blue scene comes out of it.
    h_.seconds(SceneFade::in_seconds / 2);
    const rgb half = at(W / 2, H / 2);
    EXPECT_GT(half.b, 60);
    EXPECT_LT(half.b, 230);
    h_.seconds(SceneFade::in_seconds);
    EXPECT_EQ(drawer_->scene_fade().cover(), 0);
    EXPECT_RGB(at(W / 2, H / 2), 0, 0, 255);
    e.set_renderer(nullptr);
}

}  // namespace
}  // namespace wingle::testing
