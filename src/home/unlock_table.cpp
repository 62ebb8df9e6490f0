/*
 * Answers one table row from the saved progress; the kind of rule decides which key is read.
 */
#include "home/unlock_table.h"

#include "platform/prefs/prefs_store.h"
#include "state/saved_keys.h"

namespace wingle {

bool rule_met(const UnlockRule& rule, const PrefsStore& prefs) {
    switch (rule.by) {
        case unlock_by::always:
            return true;
        case unlock_by::best_score:
            return keys::best_score.read(prefs) >= rule.amount;
        case unlock_by::challenges_cleared:
            return keys::total_level_complete.read(prefs) >= rule.amount;
        case unlock_by::challenge_cleared:
            // Here the amount is a challenge's own number: 9 asks for challenge 9, however many
            // others are cleared.
            return keys::level_complete(rule.amount).on(prefs);
    }
    return false;
}

}  // namespace wingle
