#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace wingle {

using prefs_values = std::map<std::string, std::int32_t>;
// True for a key whose value only ever rises (a best score, a finished challenge).
using rising_rule = std::function<bool(const std::string& key)>;

// Brings into `mine` what `other` holds that `mine` would lose: a key it lacks, and a higher
// value of a key that only rises. Returns true when `mine` changed.
bool merge_progress(prefs_values& mine, const prefs_values& other, const rising_rule& rises);

}  // namespace wingle
