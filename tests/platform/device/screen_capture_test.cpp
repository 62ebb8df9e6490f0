// Screen capture into the data folder, PNG encoding and the file operations of sharing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/png.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

// Red alternates like a chessboard while green and blue carry the column and row, so a flipped,
// shifted or swapped picture differs from the original. Pixel (2, 1) is {255, 20, 10, 255}. Widths
// and heights up to 26 keep the products within a byte.
ScreenImage checker(int w, int h) {
    ScreenImage image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            image.rgba.insert(image.rgba.end(), {v, static_cast<std::uint8_t>(x * 10),
                                                 static_cast<std::uint8_t>(y * 10), 255});
        }
    }
    return image;
}

// Decodes a PNG file back into RGBA rows.
ScreenImage decode(const std::string& path) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()),
                                                                    SDL_FreeSurface);
    // A file that cannot be read gives a 0 by 0 picture, which then fails the caller's comparison
    // of size or pixels.
    if (!loaded) return {};
    // RGBA32 names the order of the bytes in memory, red first on any processor, which is the
    // layout ScreenImage uses here.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ScreenImage out{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because pitch, the distance between row starts, may be
        // larger than the w * 4 bytes of pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    return out;
}

TEST(Png, EncodesEveryPixelTopRowFirst) {
    scratch_folder dir;
    const ScreenImage image = checker(5, 3);
    const auto png = encode_png(image);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    ASSERT_TRUE(files::write_all_bytes(dir.file("c.png"), png));
    const ScreenImage back = decode(dir.file("c.png"));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(Png, RefusesAPictureWhoseBytesDoNotFitItsSize) {
    std::string problem;
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes and gets 10.
    EXPECT_TRUE(encode_png({4, 4, std::vector<std::uint8_t>(10)}, &problem).empty());
    EXPECT_FALSE(problem.empty());
    // Here the byte count does fit the size, 0 for 0, and the picture is refused all the same. The
    // problem argument may be left out.
    EXPECT_TRUE(encode_png({0, 0, {}}).empty());
}

struct fixed_screen : ScreenReader {
    ScreenImage image;
    ScreenImage read() override { return image; }
};

TEST(ScreenCapture, WritesTheDrawnFrameAtTheEndOfTheNextFrame) {
    scratch_folder dir;
    Device device;
    device.app().data_dir = dir.path;
    auto screen = std::make_unique<fixed_screen>();
    // Filled in before the move, since the device owns the reader afterwards.
    screen->image = checker(4, 2);
    device.set_screen_reader(std::move(screen));

    device.capture().capture("shot.png");
    device.poll(0.0);  // the frame of the request
    EXPECT_FALSE(files::exists(dir.file("shot.png")));
    // The second poll writes the file; the first belongs to the frame that asked, whose drawing is
    // not finished yet.
    device.poll(0.016);
    ASSERT_TRUE(files::exists(dir.file("shot.png")));
    EXPECT_EQ(decode(dir.file("shot.png")).rgba, checker(4, 2).rgba);
    EXPECT_FALSE(files::exists(dir.file("shot.png.part")));
}

TEST(ScreenCapture, BlankScreenHasTheCanvasSize) {
    scratch_folder dir;
    Device device;
    device.app().data_dir = dir.path;
    device.set_screen_reader(std::make_unique<BlankScreenReader>(64, 36));
    device.capture().capture("blank.png");
    device.poll(0);
    device.poll(0);
    const ScreenImage back = decode(dir.file("blank.png"));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 36);
}

TEST(ScreenCapture, NamesOutsideTheDataFolderAreRefused) {
    scratch_folder dir;
    // The data folder lies one level down, so "../escaped.png" would land inside the scratch
    // folder, where the test can look for it.
    std::filesystem::create_directory(dir.file("data"));
    Device device;
    device.app().data_dir = dir.file("data");
    for (const char* name : {"../escaped.png", "sub/inner.png", "..", ""}) {
        device.capture().capture(name);
    }
    device.poll(0);
    // Two polls are what an accepted capture needs to reach the disk, so an empty folder now means
    // refusal and not delay.
    device.poll(0);
    EXPECT_FALSE(files::exists(dir.file("escaped.png")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("data")));
}

TEST(Files, ListsMatchingFilesAtTheTopOnly) {
    scratch_folder dir;
    // Near misses for "*.png": the wrong case, another ending and a name without the dot. A
    // matching file in a subfolder and a folder with a matching name follow below.
    for (const char* name : {"a.png", "b.png", "c.PNG", "notes.txt", "png"}) dir.write(name, "x");
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/d.png", "x");
    std::filesystem::create_directory(dir.file("folder.png"));
    EXPECT_EQ(files::list(dir.path, "*.png"),
              (std::vector<std::string>{dir.file("a.png"), dir.file("b.png")}));
    // A folder that does not exist lists as empty.
    EXPECT_TRUE(files::list(dir.file("none"), "*.png").empty());
}

TEST(Files, ExistsDeleteAndWrite) {
    scratch_folder dir;
    const std::string path = dir.file("f.bin");
    EXPECT_FALSE(files::exists(path));
    EXPECT_TRUE(files::remove(path)) << "gone already counts as gone";
    ASSERT_TRUE(files::write_all_bytes(path, {1, 2, 3}));
    EXPECT_TRUE(files::exists(path));
    EXPECT_EQ(dir.read("f.bin"), std::string("\x01\x02\x03"));
    // A shorter write must replace the file: one byte is left, not 9 followed by the old 2 and 3.
    ASSERT_TRUE(files::write_all_bytes(path, {9}));
    EXPECT_EQ(dir.read("f.bin"), std::string("\x09"));
    EXPECT_TRUE(files::remove(path));
    EXPECT_FALSE(files::exists(path));
    EXPECT_FALSE(files::exists(dir.path)) << "a folder is not a file";
    // Missing parent folders are not created; the write reports failure.
    EXPECT_FALSE(files::write_all_bytes(dir.file("no/such/folder.bin"), {1}));
}

}  // namespace
}  // namespace wingle::testing
