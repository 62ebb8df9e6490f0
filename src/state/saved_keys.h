#pragma once

#include <string>

#include "state/saved_value.h"

namespace wingle::keys {

// Every saved key of the game with what it reads as while absent, in one place. Values are 32-bit
// integers; families append a plain decimal number to their prefix ("Level_Complete_10",
// "Ring_Lock_0").
inline const Saved_Int first_launch{"wingle_f"};
inline const Saved_Switch music{"Music", 1};
inline const Saved_Switch sound{"Sound", 1};
inline const Saved_Switch vibration{"Vibration", 1};
inline const Saved_Int best_score{"wingle_Best_Score"};
inline const Saved_Int ball_skin{"Player"};
inline const Saved_Int wing_skin{"Wing"};
inline const Saved_Int ring_skin{"Ring"};
inline const Saved_Int total_level_complete{"Total_Level_Complete_"};
// The first run's "tap to fly" hint has seen its tap and shows no more.
inline const Saved_Switch tap_hint_done{"wingle_Tap_Hint"};

inline std::string family(const char* prefix, int n) {
    return prefix + std::to_string(n);
}
// A challenge finished.
inline Saved_Switch level_complete(int n) {
    return {family("Level_Complete_", n)};
}
// A hoop skin or a ball skin unlocked.
inline Saved_Switch ring_lock(int n) {
    return {family("Ring_Lock_", n)};
}
inline Saved_Switch player_lock(int n) {
    return {family("Player_Lock_", n)};
}
// The id of a scheduled reminder.
inline Saved_Int notification(int n) {
    return {family("Notification_", n)};
}

// The keys whose values only ever rise: the best score, the first-launch marker, the challenges
// finished and the skins unlocked. The progress store never lets them go back.
inline bool only_rises(const std::string& key) {
    auto starts = [&key](const char* prefix) { return key.rfind(prefix, 0) == 0; };
    return key == best_score.key() || key == first_launch.key() ||
           key == total_level_complete.key() || starts("Level_Complete_") || starts("Ring_Lock_") ||
           starts("Player_Lock_");
}

}  // namespace wingle::keys
