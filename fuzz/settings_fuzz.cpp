// Any bytes as assets/settings.json: the reader never crashes, says why it refuses a file, and
// leaves what it was given untouched when it does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wingle::GameSettings settings;
    settings.product_name = "kept";
    std::string problem;
    const bool ok = wingle::GameSettings::parse(text, settings, problem);
    if (!ok && (problem.empty() || settings.product_name != "kept")) std::abort();
    if (ok && !problem.empty()) std::abort();
    return 0;
}
