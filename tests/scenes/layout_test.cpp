// Every screen at the shapes of the phones it is made for, 4:3, 16:9 and 20:9: none of the named
// buttons and texts overlap, every panel's title sits on its header band, every button on its
// panel's face, and the home ball's wings stay clear of the title and the play button.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "flow/challenge_controller.h"
#include "flow/ui_wingle_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// How far a text reaches, measured with the game's font, rather than its element's rect, which is
// often much wider than the words.
class TextBoxes {
  public:
    // One instance holds SDL_ttf open for its lifetime; a failure to open a font shows up later,
    // in box.
    TextBoxes() : path_(asset_dir() + "/fonts/Comfortaa-Bold.ttf") { TTF_Init(); }
    ~TextBoxes() {
        // Fonts are closed before TTF_Quit, because a font must not be closed once the library is
        // shut down.
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        TTF_Quit();
    }
    // A copy would close the same fonts and shut the library down a second time, so copying is
    // ruled out.
    TextBoxes(const TextBoxes&) = delete;
    TextBoxes& operator=(const TextBoxes&) = delete;

    // Returns the canvas rect of the drawn words, outline included. Width comes from the whole
    // line and height from its glyphs. Wrapped text, whose line breaks are not worked out here,
    // and empty text fall back to the element's rect.
    Rect box(const Label& l, const Rect& r) {
        if (l.wrap || l.text.empty()) return r;
        // Sizes are rounded to whole points and each is opened once: 35.4 shares the font of 35,
        // while 35.5 gets 36. A new key starts out as null, which is what triggers the opening.
        TTF_Font*& f = fonts_[static_cast<int>(l.font_size + 0.5f)];
        if (!f) f = TTF_OpenFont(path_.c_str(), static_cast<int>(l.font_size + 0.5f));
        if (!f) throw std::runtime_error("cannot open " + path_);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, l.text.c_str(), &w, &h);
        // The ink's height: from the highest glyph top to the lowest glyph bottom, about the
        // baseline, which lies `ascent` below the top of the line the text is drawn in.
        int top = 0, bottom = 0;
        for (unsigned char ch : l.text) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
            top = std::max(top, maxy);
            bottom = std::min(bottom, miny);
        }
        // The outline adds its width on both sides. A 300 wide line with an outline of 4 takes
        // 308, so centred in a rect at x 100, 500 wide, it starts at 196.
        const float o = l.outline_width;
        const float tw = static_cast<float>(w) + 2 * o;
        float x = r.x + (r.w - tw) / 2;
        if (l.align == text_align::left) x = r.x;
        if (l.align == text_align::right) x = r.x + r.w - tw;
        // Canvas y grows upward; the line is centred in the rect.
        const float line_top = r.y + (r.h + static_cast<float>(h)) / 2;
        const float baseline = line_top - static_cast<float>(TTF_FontAscent(f));
        return {x, baseline + static_cast<float>(bottom) - o, tw,
                static_cast<float>(top - bottom) + 2 * o};
    }

  private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

// Half a unit of overlap is forgiven on each axis, so edges that touch or differ by float rounding
// pass. With one box ending at 100, a neighbour starting at 99.6 is clear of it and one starting
// at 99 overlaps.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

// Allows the inner rect to stick out by up to half a unit on each side, the same slack overlap
// gives.
bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
}

// Used in failure messages only. Coordinates are cut to whole numbers, so a miss by a fraction of
// a unit may not show in the printed rects.
std::string str(const Rect& r) {
    auto i = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "(" + i(r.x) + ", " + i(r.y) + " " + i(r.w) + "x" + i(r.h) + ")";
}

// Depth-first search that gives up on a branch at its first inactive object, so a name under a
// hidden panel is not found. This matters because names such as Title and Home are asked for on
// several panels of one scene. Among shown objects with the same name, the first in child order
// wins.
SceneObject* find_shown(SceneObject& root, const std::string& name) {
    if (!root.active_self()) return nullptr;
    if (root.name == name) return &root;
    for (SceneObject* c : root.children()) {
        if (SceneObject* f = find_shown(*c, name)) return f;
    }
    return nullptr;
}

// A panel picture's header band and the bottom of its face, as fractions of its height from the
// top (assets/art/README.md).
struct panel_art {
    float band_top, band_bottom, face_bottom;
};
// The popup picture is 480 high and the other panels are measured against 700. Fractions let the
// marks follow the frame at whatever height it is laid out: a popup frame 960 high has its face
// end 72 above its bottom edge. The frame must carry an Image.
panel_art art_of(const SceneObject& frame) {
    if (frame.component<Image>().sprite.file == "panel_popup.svg")
        return {12.0f / 480, 122.0f / 480, 444.0f / 480};
    return {12.0f / 700, 142.0f / 700, 664.0f / 700};
}

using pairs = std::vector<std::pair<const char*, const char*>>;

// One row of the table: how to reach a screen and what must hold there. Names are looked up among
// shown elements, so a row naming something hidden or absent fails the test by exception rather
// than being passed over.
struct screen {
    const char* name;
    const char* scene;
    int play_mode;
    // Runs after the scene is loaded, the canvas sized and one frame played; it must leave the
    // screen ready to be measured.
    std::function<void(Harness&)> open;
    std::vector<const char*> apart;  // shown elements that must not overlap one another
    pairs titles;                    // a heading and the frame on whose band it sits
    pairs on_face;                   // a button and the frame on whose face it sits
};

// The half second after the click lets the panel open before its elements are measured or clicked.
// It counts on game time running, which is why the paused rows count frames instead.
void open_home_panel(Harness& h, const char* button) {
    h.click(button);
    h.seconds(0.5);
}

// Built once and shared by the tests. The order matters at both ends: the ball test takes the
// first row as the home screen, and the lone Home button test takes the last row as the final
// challenge. New rows belong in between.
const std::vector<screen>& screens() {
    static const std::vector<screen> all = {
        {"home",
         "WingleVrink",
         0,
         [](Harness&) {},
         {"Best Badge", "Music_btn", "Sound_btn", "Logo", "Title", "Play", "Challenges",
          "Challenges Caption", "Skins", "Skins Caption", "More Games", "More Games Caption",
          "Rate", "Rate Caption", "Share", "Share Caption", "Featured Game", "Featured Caption",
          "Featured Ribbon"},
         {},
         {}},
        {"challenge list",
         "WingleVrink",
         0,
         [](Harness& h) { open_home_panel(h, "Challenges"); },
         {"Challenge Heading", "Challenge Close", "Challenge Hint"},
         {{"Challenge Heading", "Challenge Frame"}},
         {{"Challenge Close", "Challenge Frame"}}},
        {"challenge popup",
         "WingleVrink",
         0,
         [](Harness& h) {
             open_home_panel(h, "Challenges");
             // The entry named 2 can be clicked only once the challenge list is showing, hence the
             // two steps.
             open_home_panel(h, "2");
         },
         {"Suggestion Heading", "Suggestion Title", "Suggestion Close", "Suggestion Start"},
         {{"Suggestion Heading", "Suggestion Frame"}},
         {{"Suggestion Start", "Suggestion Frame"}, {"Suggestion Close", "Suggestion Frame"}}},
        {"skins",
         "WingleVrink",
         0,
         [](Harness& h) { open_home_panel(h, "Skins"); },
         {"Selection Heading", "Selection Close", "Ring_btn", "Ball_btn", "Wing_btn",
          "Ring_btn Caption", "Ball_btn Caption", "Wing_btn Caption", "Balls_Panel Grid"},
         {{"Selection Heading", "Selection Frame"}},
         {{"Selection Close", "Selection Frame"}}},
        {"unlock popup",
         "WingleVrink",
         0,
         [](Harness& h) {
             open_home_panel(h, "Skins");
             // The item is picked by position because the popup needs a ball that is still locked;
             // changing the order of the balls or which are unlocked can break this row.
             h.click(h.find("Balls_Panel Items").child(3));
             h.seconds(0.5);
         },
         {"Unlock Heading", "Unlock Hint", "Unlock Lock", "Unlock Button", "Unlock Close"},
         {{"Unlock Heading", "Unlock Frame"}},
         {{"Unlock Button", "Unlock Frame"}, {"Unlock Close", "Unlock Frame"}}},
        {"more games",
         "WingleVrink",
         0,
         [](Harness& h) { open_home_panel(h, "More Games"); },
         // The switches and the best score stay on screen under the panel's dimmer.
         {"Store Heading", "Store Close", "Music_btn", "Sound_btn", "Best Badge"},
         {{"Store Heading", "Store Frame"}},
         {{"Store Close", "Store Frame"}}},
        {"normal run, waiting",
         "0_",
         0,
         [](Harness&) {},
         {"Run Home Button", "Pause Button", "Score", "Start Button"},
         {},
         {}},
        {"normal run, paused",
         "0_",
         0,
         [](Harness& h) {
             h.click("Start Button");
             h.click("Pause Button");
             h.frames(30);  // paused, game time stands still
         },
         {"Title", "Resume", "Home"},
         {{"Title", "Box"}},
         {{"Resume", "Box"}, {"Home", "Box"}}},
        {"normal run, leaving",
         "0_",
         0,
         [](Harness& h) {
             h.click("Start Button");
             h.click("Run Home Button");
             h.frames(30);  // the question holds the run, game time stands still
         },
         {"Title", "Yes", "No"},
         {{"Title", "Box"}},
         {{"Yes", "Box"}, {"No", "Box"}}},
        {"normal run, result with a new best",
         "0_",
         0,
         [](Harness& h) {
             // The result panel is switched on directly, so the row needs neither a lost run nor a
             // stored best score. Child 2 is switched on as well for the new best form of the
             // panel, and one frame follows so the layout catches up.
             SceneObject& over = *UI_Wingle_Controller::Instance->Over_Panel;
             over.set_active(true);
             over.child(2).set_active(true);
             h.frame();
         },
         {"Run Home Button", "Title", "Your Score", "Best Score", "Continue", "Home", "Hint",
          "New Best", "More Games Link", "More Games Link Caption", "Share Screenshot",
          "Share Screenshot Caption"},
         {{"Title", "Result Box"}},
         {{"Continue", "Result Box"}, {"Home", "Result Box"}}},
        {"challenge, waiting",
         "4_pass_mad_hoop",
         4,
         [](Harness&) {},
         {"Start Button", "Challenge Number", "Challenge Title", "Pause Button"},
         {},
         {}},
        {"challenge, paused",
         "4_pass_mad_hoop",
         4,
         [](Harness& h) {
             h.click("Start Button");
             h.click("Pause Button");
             h.frames(30);  // paused, game time stands still
         },
         {"Title", "Retry", "Resume", "Home"},
         {{"Title", "Box"}},
         {{"Retry", "Box"}, {"Resume", "Box"}, {"Home", "Box"}}},
        {"challenge, failed",
         "6_don't_miss_mad_hoop",
         6,
         [](Harness& h) {
             // Shows the failed panel without playing the challenge to a loss, unlike the done
             // rows, which go through Challenge_Done.
             Challenge_Controller::Instance->Over_Panel->set_active(true);
             h.frame();
         },
         {"Title", "Hint", "Retry", "Home", "Tessmoor Link", "Tessmoor Link Caption",
          "Coilspin Link", "Coilspin Link Caption"},
         {{"Title", "Box"}},
         {{"Retry", "Box"}, {"Home", "Box"}}},
        {"challenge, done",
         "2_pass_all_hoop",
         2,
         [](Harness& h) {
             // Goes through the controller's own finish, then waits half a second so the result is
             // up when it is measured.
             Challenge_Controller::Instance->Challenge_Done();
             h.seconds(0.5);
         },
         {"Title", "Star Left", "Star Right", "Done Heading", "Challenge Name", "Next", "Home",
          "Coilspin Link", "Coilspin Link Caption"},
         {{"Done Heading", "Box"}},
         {{"Next", "Box"}, {"Home", "Box"}}},
        {"last challenge, done",
         "10_speed_up",
         10,
         [](Harness& h) {
             // The same call on challenge 10 shows All Done where challenge 2 shows Next, which
             // leaves Home as the one button checked against the face.
             Challenge_Controller::Instance->Challenge_Done();
             h.seconds(0.5);
         },
         {"Title", "Star Left", "Star Right", "Done Heading", "Challenge Name", "All Done", "Home",
          "Coilspin Link", "Coilspin Link Caption"},
         {{"Done Heading", "Box"}},
         {{"Home", "Box"}}},
    };
    return all;
}

// The leftmost and rightmost opaque pixel of every row of a 256 by 256 picture (y down).
const std::vector<Vec2>& outline_of(const std::string& art) {
    static std::map<std::string, std::vector<Vec2>> cache;
    // An empty entry means the picture has not been read yet; later calls, one for each wing on
    // each frame, reuse the points.
    auto& points = cache[art];
    if (!points.empty()) return points;
    const std::string path = asset_dir() + "/art/" + art;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) throw std::runtime_error("cannot read " + path);
    // One fixed 32-bit format puts alpha in the top byte whatever the file held, which the shift
    // by 24 below depends on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // Brings other resolutions to the 256 grid: in a 512 wide picture column 100 becomes 50. Rows
    // use the same factor, so the picture has to be square.
    const float scale = 256.0f / static_cast<float>(s->w);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped in bytes by the pitch, which may be more than four times the width
        // because of padding.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x) {
            // Pixels less than about half opaque do not count, so soft edges and faint glows do
            // not widen the outline.
            if ((row[x] >> 24) < 128) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        points.push_back({static_cast<float>(first) * scale, static_cast<float>(y) * scale});
        // The right end is the pixel's far edge: opaque columns 10 to 20 give 10 and 21 before
        // scaling.
        points.push_back({static_cast<float>(last + 1) * scale, static_cast<float>(y) * scale});
    }
    SDL_FreeSurface(s);
    return points;
}

struct aspect {
    const char* name;
    float canvas_width;
};
// The height is fixed at 1080 and the width follows the shape: 1080 * 4 / 3 is 1440, and 1080 * 20
// / 9 is 2400.
constexpr aspect aspects[] = {{"4:3", 1440}, {"16:9", 1920}, {"20:9", 2400}};

// Each test runs once per phone shape with a fresh harness, but within a test the rows of the
// table share that harness, so open has to undo what the last row left behind.
class Layout : public ::testing::TestWithParam<aspect> {
  protected:
    void open(const screen& s) {
        h.engine().time().time_scale = 1;  // a screen before may have left the game paused
        h.load(s.scene, s.play_mode);
        // The size is set once the scene is loaded, and a frame runs before the screen's own steps
        // so that their clicks meet elements laid out for this shape.
        h.engine().ui().set_canvas_size({GetParam().canvas_width, 1080});
        h.frame();
        s.open(h);
    }
    // Looks below the first canvas only and throws when the name is not shown, so a renamed
    // element cannot make a check pass unnoticed.
    SceneObject& shown(const std::string& name) {
        SceneObject* canvas =
            h.engine().find_first<Canvas>() ? &h.engine().find_first<Canvas>()->object() : nullptr;
        SceneObject* o = canvas ? find_shown(*canvas, name) : nullptr;
        if (!o) throw std::runtime_error("nothing shown is named '" + name + "'");
        return *o;
    }
    // The box an element covers on screen: its text's for a label, its rect for the rest.
    Rect covered(const SceneObject& o) {
        const Rect r = h.engine().ui().rect_of(o);
        auto* l = o.find_component<Label>();
        // A label that also carries a picture is measured by its rect, because the picture covers
        // more than the words.
        if (l && !o.find_component<Image>()) return text.box(*l, r);
        return r;
    }

    Harness h;
    TextBoxes text;
};

TEST_P(Layout, NoTwoNamedElementsOverlap) {
    for (const screen& s : screens()) {
        SCOPED_TRACE(s.name);
        open(s);
        for (size_t i = 0; i < s.apart.size(); ++i) {
            const Rect a = covered(shown(s.apart[i]));
            // Starting past i compares each pair once and never an element with itself.
            for (size_t j = i + 1; j < s.apart.size(); ++j) {
                const Rect b = covered(shown(s.apart[j]));
                EXPECT_FALSE(overlap(a, b))
                    << s.apart[i] << " " << str(a) << " and " << s.apart[j] << " " << str(b);
            }
        }
    }
}

TEST_P(Layout, TitlesSitOnTheirBandsAndButtonsOnTheirFaces) {
    for (const screen& s : screens()) {
        SCOPED_TRACE(s.name);
        open(s);
        for (const auto& [title, frame_name] : s.titles) {
            SceneObject& frame = shown(frame_name);
            const Rect f = h.engine().ui().rect_of(frame);
            const panel_art art = art_of(frame);
            // Canvas y grows upward: the band runs from the frame's top down.
            const Rect band{f.x, f.y + f.h * (1 - art.band_bottom), f.w,
                            f.h * (art.band_bottom - art.band_top)};
            const Rect t = covered(shown(title));
            EXPECT_TRUE(inside(t, band)) << title << " " << str(t) << " on the band " << str(band);
        }
        for (const auto& [button, frame_name] : s.on_face) {
            SceneObject& frame = shown(frame_name);
            const Rect f = h.engine().ui().rect_of(frame);
            const panel_art art = art_of(frame);
            // The face is taken from the top of the band down, so a close button on the header
            // counts as on it. The same 700 high frame at y 100 gives 136 to 788.
            const Rect face{f.x, f.y + f.h * (1 - art.face_bottom), f.w,
                            f.h * (art.face_bottom - art.band_top)};
            const Rect b = covered(shown(button));
            EXPECT_TRUE(inside(b, face)) << button << " " << str(b) << " on the face " << str(face);
        }
    }
}

TEST_P(Layout, TheScoreCounterMakesWayForTheResultPanel) {
    for (const screen& s : screens()) {
        // The row is found by its name, so moving it in the table is harmless, while renaming it
        // ends in the failure at the bottom instead of an empty pass.
        if (std::string(s.name) != "normal run, result with a new best") continue;
        open(s);
        SceneObject& score = *h.engine().find_by_name("Score");
        EXPECT_EQ(h.engine().ui().alpha_of(score), 0) << "not drawn behind the panel's edge";
        // Hiding the panel again shows that the counter's alpha follows the panel and was not
        // simply zero all along.
        UI_Wingle_Controller::Instance->Over_Panel->set_active(false);
        h.frame();
        EXPECT_EQ(h.engine().ui().alpha_of(score), 1) << "back with the panel gone";
        return;
    }
    FAIL() << "no result screen in the table";
}

TEST_P(Layout, TheLastChallengesHomeButtonStandsAloneInTheMiddle) {
    // The last row must stay the final challenge, where Home has no Next button beside it.
    open(screens().back());
    const Rect box = h.engine().ui().rect_of(shown("Box"));
    const Rect home = h.engine().ui().rect_of(shown("Home"));
    EXPECT_NEAR(home.center().x, box.center().x, 0.5f);
}

// The home ball, wings and all, through a whole hover: the highest wing beat stays under the
// title and the lowest point of the ball over the play button.
TEST_P(Layout, TheHomeBallFliesBetweenTheTitleAndThePlayButton) {
    open(screens().front());
    const float cw = GetParam().canvas_width;
    // The home camera looks at (0, 0), 10 world units high.
    auto to_canvas = [&](Vec2 w) { return Vec2{cw / 2 + w.x * 108, 540 + w.y * 108}; };
    const Rect title = covered(shown("Title"));
    const Rect play = h.engine().ui().rect_of(shown("Play"));
    SceneObject& ball = *Wingle_Home_manager::Instance->Ball;
    // Start beyond any real position, so the first sprite measured replaces both.
    float highest = -1e9f, lowest = 1e9f;
    for (int frame = 0; frame < 200; ++frame) {
        h.frame();
        for (auto* r : h.engine().find_all<SpriteRenderer>()) {
            bool on_ball = false;
            // Walks up through the parents, so wings nested at any depth below the ball are
            // counted and the rest of the scene is not.
            for (const SceneObject* o = &r->object(); o; o = o->parent()) on_ball |= o == &ball;
            if (!on_ball) continue;
            const SceneObject& o = r->object();
            const Vec2 s = o.world_scale();
            const Vec2 c = o.world_position().xy();
            if (r->sprite.file.rfind("ball_", 0) == 0) {
                // The ball is a circle 118 of its picture's 256 across.
                const float radius = r->size.x * std::abs(s.x) * 118 / 256;
                highest = std::max(highest, to_canvas(c).y + radius * 108);
                lowest = std::min(lowest, to_canvas(c).y - radius * 108);
                continue;
            }
            // The wing as drawn: the outline of its picture's opaque pixels.
            for (Vec2 px : outline_of(r->sprite.file)) {
                // Offsets are taken from the picture's middle, and y is flipped because picture
                // rows run down while the world runs up. The signed scale stays, so a mirrored
                // wing is mirrored here too; the rotation comes after scaling.
                const Vec2 local{(px.x / 256 - 0.5f) * r->size.x * s.x,
                                 (0.5f - px.y / 256) * r->size.y * s.y};
                const Vec2 p = to_canvas(c + rotate(local, o.world_rotation()));
                highest = std::max(highest, p.y);
                lowest = std::min(lowest, p.y);
            }
        }
    }
    // A rect's y is its bottom edge, so this compares the wings with the underside of the title's
    // words, and the next check compares the ball with the top of the play button.
    EXPECT_LT(highest, title.y) << "the wings reach " << highest << ", the title starts at "
                                << title.y;
    EXPECT_GT(lowest, play.y + play.h)
        << "the ball reaches down to " << lowest << ", the play button up to " << play.y + play.h;
}

// Names the runs by width, such as 1440, because googletest allows no colon in a test name and 4:3
// has one.
std::string width_of(const ::testing::TestParamInfo<aspect>& shape) {
    return std::to_string(static_cast<int>(shape.param.canvas_width));
}

INSTANTIATE_TEST_SUITE_P(EveryPhoneShape, Layout, ::testing::ValuesIn(aspects), width_of);

}  // namespace
}  // namespace wingle::testing
