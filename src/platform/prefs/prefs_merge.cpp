/*
 * Merges other values into `mine`: missing keys are added, while existing ones change only to a
 * greater value and only where the rule allows it.
 */
#include "platform/prefs/prefs_merge.h"

namespace wingle {

bool merge_progress(prefs_values& mine, const prefs_values& other, const rising_rule& rises) {
    bool changed = false;
    for (const auto& [key, value] : other) {
        auto [it, added] = mine.try_emplace(key, value);
        if (added) {
            changed = true;
        } else if (value > it->second && rises && rises(key)) {
            it->second = value;
            changed = true;
        }
    }
    return changed;
}

}  // namespace wingle
