// The renderer is chosen by what OpenGL really is on the machine.
#include "platform/app/renderer_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace wingle {
namespace {

// Checks three steps of the choice separately: recognising a software rasteriser by its OpenGL
// renderer name, the environment variable that forces a kind, and the search for GPU device files.
// Names are passed as text and device files are made in a temporary folder, so those checks do not
// depend on the machine's hardware.
TEST(RendererChoice, SoftwareRasterisersAreToldApartFromGpus) {
    struct gl_case {
        const char* renderer;
        bool software;
    };
    // "Mesa" appears in rows of both kinds, and "LLVM" in the AMD one, so neither word alone marks
    // a software renderer.
    for (const auto& c :
         {gl_case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, gl_case{"softpipe", true},
          gl_case{"Software Rasterizer", true}, gl_case{"Mesa swrast", true},
          gl_case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          gl_case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
          gl_case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
          gl_case{"Adreno (TM) 640", false}}) {
        EXPECT_EQ(is_software_gl(c.renderer), c.software) << c.renderer;
    }
}

TEST(RendererChoice, TheEnvironmentOverridesTheProbe) {
    setenv("WINGLE_RENDERER", "software", 1);
    EXPECT_EQ(choose_renderer().kind, renderer_kind::software);
    setenv("WINGLE_RENDERER", "accelerated", 1);
    EXPECT_EQ(choose_renderer().kind, renderer_kind::accelerated);
    // The environment belongs to the whole process, so a forced kind would reach later tests.
    unsetenv("WINGLE_RENDERER");
}

TEST(RendererChoice, AGpuDeviceIsARenderNodeOrNvidiasControlDevice) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dev = fs::temp_directory_path() / ("wingle-dev-" + std::to_string(::getpid()));
    fs::remove_all(dev);
    fs::create_directories(dev / "dri");
    EXPECT_FALSE(gpu_device_present(dev.string())) << "an empty /dev";
    // Opening the stream creates the file. It stays empty, as only its presence counts.
    std::ofstream(dev / "dri" / "card0") << "";
    EXPECT_FALSE(gpu_device_present(dev.string())) << "a display card alone renders nothing";
    std::ofstream(dev / "dri" / "renderD128") << "";
    EXPECT_TRUE(gpu_device_present(dev.string()));
    // Removes the render node, so that nvidiactl alone has to give the next answer.
    fs::remove_all(dev / "dri");
    std::ofstream(dev / "nvidiactl") << "";
    EXPECT_TRUE(gpu_device_present(dev.string()));
    fs::remove_all(dev);
}

}  // namespace
}  // namespace wingle
