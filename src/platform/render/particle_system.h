#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace wingle {

// Settings of a particle effect; every range is drawn uniformly per particle.
struct ParticleSettings {
    Sprite sprite;
    float burst = 20;       // particles emitted at once by play()
    float rate = 0;         // particles a second while playing (continuous emission)
    float duration = 0.5f;  // how long continuous emission runs; 0 = until stopped
    float lifetime_min = 0.5f, lifetime_max = 1.0f;
    float speed_min = 1, speed_max = 3;
    float angle_min = 0, angle_max = 360;   // emission direction, degrees
    float spin_min = -180, spin_max = 180;  // degrees a second
    float gravity = 0;                      // world units per second squared, downwards
    float drag = 0;                         // fraction of speed lost per second
    float size_start = 0.3f, size_end = 0.1f;
    Vec2 spawn_box{0, 0};                     // particles start within this box around the object
    std::vector<Color> colors{{1, 1, 1, 1}};  // each particle picks one
    float fade_out = 0.3f;                    // fraction of the life over which alpha falls to 0
    int sorting_order = 10;
    bool play_on_start = false;
    bool world_space = true;  // particles stay where they were born when the object moves
    bool over_ui = false;     // drawn over the interface (confetti over a result panel)
    // How many plays may be alive at once, for an effect played again before the particles of
    // its last play are gone: its list has room for that many from the start.
    int plays_alive = 1;
};

struct Particle {
    Vec2 position, velocity;
    float rotation, spin;
    float age, life;
    Color color;
};

// A small particle effect: bursts and continuous emission, simulated in the frame.
class ParticleSystem : public Component {
  public:
    ParticleSettings settings;

    void play();
    void stop() { emitting_ = false; }
    void emit(int count);
    bool alive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size of a particle at its age, for drawing.
    float size_of(const Particle& p) const;
    float alpha_of(const Particle& p) const;

    void start() override;
    void update() override;
    bool note_built() override;
    void recycle() override;

  private:
    // The most particles one play keeps alive at once.
    size_t room_for_a_play() const;
    void make_room();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emit_time_ = 0, emit_carry_ = 0;
    std::unique_ptr<ParticleSettings> built_;  // a pooled copy's, as its builder left them
};

}  // namespace wingle
