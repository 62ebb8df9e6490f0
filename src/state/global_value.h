#pragma once

#include <string>

namespace wingle {

// Game-wide values that carry the chosen mode between scenes; memory only.
struct Global_Value {
    // 0 for normal mode, 1 to 10 for the challenge being played.
    static inline int Play_mode = 0;
    // The challenge list content's anchored y position when a challenge was started.
    static inline float content_Po_Y = 0;
    // A run played back from a replay: it shows as it went, and its score and finish are kept
    // nowhere (a file from elsewhere must not raise this player's best or clear a challenge).
    static inline bool Playing_Back = false;
    // Store pages of two of the maker's other games, from the settings file.
    static inline std::string Tessmoor_URL;
    static inline std::string Coilspin_URL;

    static void reset() {
        Play_mode = 0;
        content_Po_Y = 0;
        Playing_Back = false;
    }
};

}  // namespace wingle
