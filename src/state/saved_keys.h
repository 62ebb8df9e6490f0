#pragma once

#include <string>

namespace wingle::keys {

// Every saved key of the game, in one place. Values are 32-bit integers; families append a
// plain decimal number to their prefix ("Level_Complete_10", "Ring_Lock_0").
inline constexpr const char* first_launch = "wingle_f";         // absent: 0
inline constexpr const char* music = "Music";                   // absent: 1; on when exactly 1
inline constexpr const char* sound = "Sound";                   // absent: 1; on when exactly 1
inline constexpr const char* best_score = "wingle_Best_Score";  // absent: 0
inline constexpr const char* ball_skin = "Player";              // absent: 0
inline constexpr const char* wing_skin = "Wing";                // absent: 0
inline constexpr const char* ring_skin = "Ring";                // absent: 0
inline constexpr const char* total_level_complete = "Total_Level_Complete_";  // absent: 0

inline constexpr int music_default = 1;
inline constexpr int sound_default = 1;

inline std::string family(const char* prefix, int n) {
    return prefix + std::to_string(n);
}
inline std::string level_complete(int n) {
    return family("Level_Complete_", n);
}
inline std::string ring_lock(int n) {
    return family("Ring_Lock_", n);
}
inline std::string player_lock(int n) {
    return family("Player_Lock_", n);
}
inline std::string notification(int n) {
    return family("Notification_", n);
}

}  // namespace wingle::keys
