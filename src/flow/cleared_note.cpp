/*
 * Counts the challenges whose completion flag is saved and writes the tally into the label on the
 * same object, once, in start().
 */
#include "flow/cleared_note.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "state/challenges.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

std::string cleared_text(const PrefsStore& prefs) {
    int cleared = 0;
    for (const ChallengeInfo& c : challenges) cleared += keys::level_complete(c.number).on(prefs);
    const int all = static_cast<int>(challenges.size());
    if (cleared >= all) return "All cleared!";
    // With 9 flags set out of 10 this reads "9 of 10 cleared".
    return std::to_string(cleared) + " of " + std::to_string(all) + " cleared";
}

}  // namespace

void Cleared_Note::start() {
    object().component<Label>().text = cleared_text(engine().prefs());
}

}  // namespace wingle
