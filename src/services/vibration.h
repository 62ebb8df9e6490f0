#pragma once

namespace wingle {

class Engine;

// The device's vibration for what happens in a run, while the player's Vibration switch is on:
// a light tick for a clean pass, a stronger buzz when the run ends.
void vibrate_tick(Engine& engine);
void vibrate_buzz(Engine& engine);

}  // namespace wingle
