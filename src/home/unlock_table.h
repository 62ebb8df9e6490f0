#pragma once

#include <array>
#include <optional>
#include <string>

namespace wingle {

class PrefsStore;

// What unlocks a hoop or ball skin. Comparisons are at least: a best score of exactly 100 counts.
enum class unlock_by { always, best_score, challenges_cleared, challenge_cleared };

struct UnlockRule {
    unlock_by by;
    int amount;  // the score, the count, or the challenge number
    const char* hint;
};

// Index i is skin i of its kind.
inline constexpr std::array<UnlockRule, 11> ring_unlocks = {{
    {unlock_by::always, 0, nullptr},
    {unlock_by::always, 0, nullptr},
    {unlock_by::best_score, 100, "Get 100 best score"},
    {unlock_by::best_score, 200, "Get 200 best score"},
    {unlock_by::challenges_cleared, 3, "Clear total 3 challenges"},
    {unlock_by::best_score, 500, "Get 500 best score"},
    {unlock_by::challenges_cleared, 5, "Clear total 5 challenges"},
    {unlock_by::best_score, 900, "Get 900 best score"},
    {unlock_by::challenges_cleared, 10, "Clear total 10 challenges"},
    {unlock_by::challenge_cleared, 9, "Clear challenge 9"},
    {unlock_by::challenge_cleared, 10, "Clear challenge 10"},
}};

inline constexpr std::array<UnlockRule, 10> ball_unlocks = {{
    {unlock_by::always, 0, nullptr},
    {unlock_by::always, 0, nullptr},
    {unlock_by::best_score, 150, "Get 150 best score"},
    {unlock_by::best_score, 200, "Get 200 best score"},
    {unlock_by::best_score, 300, "Get 300 best score"},
    {unlock_by::best_score, 400, "Get 400 best score"},
    {unlock_by::best_score, 600, "Get 600 best score"},
    {unlock_by::best_score, 700, "Get 700 best score"},
    {unlock_by::best_score, 800, "Get 800 best score"},
    {unlock_by::best_score, 1000, "Get 1000 best score"},
}};

// Whether the saved progress meets the rule, read afresh from the store.
bool rule_met(const UnlockRule& rule, const PrefsStore& prefs);

// The hint of skin i of a table; empty for the base skins and for indices past the table.
template <size_t N>
std::optional<std::string> unlock_hint(const std::array<UnlockRule, N>& table, int i) {
    if (i < 0 || static_cast<size_t>(i) >= N || !table[static_cast<size_t>(i)].hint) {
        return std::nullopt;
    }
    return table[static_cast<size_t>(i)].hint;
}

}  // namespace wingle
