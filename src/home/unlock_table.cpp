#include "home/unlock_table.h"

#include "platform/prefs/prefs_store.h"
#include "state/saved_keys.h"

namespace wingle {

bool rule_met(const UnlockRule& rule, const PrefsStore& prefs) {
    switch (rule.by) {
        case unlock_by::always:
            return true;
        case unlock_by::best_score:
            return prefs.get_int(keys::best_score, 0) >= rule.amount;
        case unlock_by::challenges_cleared:
            return prefs.get_int(keys::total_level_complete, 0) >= rule.amount;
        case unlock_by::challenge_cleared:
            return prefs.get_int(keys::level_complete(rule.amount), 0) == 1;
    }
    return false;
}

}  // namespace wingle
