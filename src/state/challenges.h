/*
 * A compile-time table ties each challenge number to its title and scene, next to a range-checked
 * lookup and the names of two scenes that are not challenges.
 */
#pragma once

#include <array>
#include <optional>
#include <string>

namespace wingle {

struct ChallengeInfo {
    int number;
    const char* title;
    const char* scene;
};

// The ten challenges in order: the title the details popup shows and the scene it loads.
inline constexpr std::array<ChallengeInfo, 10> challenges = {{
    {1, "Pass all hoops!", "1_pass_all_hoop"},
    {2, "Long path, Pass all hoops!", "2_pass_all_hoop"},
    {3, "Keep_patience!", "3_keep_patience"},
    {4, "Pass mad hoop!", "4_pass_mad_hoop"},
    {5, "High jump!", "5_strong_wings"},
    {6, "Don't miss mad hoop!", "6_don't_miss_mad_hoop"},
    {7, "Heavy Animal", "7_heavy_gravity"},
    {8, "Sleepy rings", "8_sleepy_ring"},
    {9, "Swing rings", "9_swing_ring"},
    {10, "Full speed", "10_speed_up"},
}};

// Numbers count from 1 but the array from 0, so 10 reads index 9, while 0 and 11 give an empty
// optional that the caller must test before using.
inline std::optional<ChallengeInfo> challenge(int n) {
    if (n < 1 || n > static_cast<int>(challenges.size())) return std::nullopt;
    return challenges[static_cast<size_t>(n - 1)];
}

inline constexpr const char* home_scene = "WingleVrink";
inline constexpr const char* normal_scene = "0_";

}  // namespace wingle
