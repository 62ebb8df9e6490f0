#pragma once

namespace wingle {

class Player_Script;

// The two halves that both run flows share: the start button's launch (dynamic body, angular drag
// 2, flying, the first kick) and the game over's end of flight (not flying, angular drag 0, the
// ball's bouncy material on its collider).
void launch_ball(Player_Script& ball);
void end_flight(Player_Script& ball);

}  // namespace wingle
