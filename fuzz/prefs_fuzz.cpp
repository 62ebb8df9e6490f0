// Any bytes as a progress file: the reader never crashes, always says why it refuses a file, and
// what it keeps survives being saved and read again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::int32_t> values;
    std::string problem;
    const bool ok = wingle::PrefsStore::parse(text, values, problem);
    if (ok != problem.empty()) std::abort();

    // Saved as the store saves it.
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values) doc[k] = v;
    std::map<std::string, std::int32_t> again;
    std::string again_problem;
    if (!wingle::PrefsStore::parse(doc.dump(1) + "\n", again, again_problem)) std::abort();
    if (again != values) std::abort();
    return 0;
}
