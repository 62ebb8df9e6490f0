/*
 * Each call goes straight to the prefs store under the saved key, and the fallback is supplied at
 * read time, so an absent key reads normally.
 */
#include "state/saved_value.h"

#include "platform/prefs/prefs_store.h"

namespace wingle {

std::int32_t Saved_Int::read(const PrefsStore& prefs) const {
    return prefs.get_int(key_, absent_);
}

void Saved_Int::write(PrefsStore& prefs, std::int32_t value) const {
    prefs.set_int(key_, value);
}

bool Saved_Int::present(const PrefsStore& prefs) const {
    return prefs.has_key(key_);
}

void Saved_Int::fill_in(PrefsStore& prefs) const {
    if (!present(prefs)) write(prefs, absent_);
}

}  // namespace wingle
