#include "platform/render/particle_system.h"
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace wingle {

size_t ParticleSystem::room_for_a_play() const {
    size_t most = static_cast<size_t>(std::max(settings.burst, 0.0f));
    if (settings.rate > 0) {
        const float lasts = settings.duration > 0
                                ? std::min(settings.duration, settings.lifetime_max)
                                : settings.lifetime_max;
        most += static_cast<size_t>(std::ceil(settings.rate * lasts)) + 1;
    }
    return most;
}

void ParticleSystem::make_room() {
    particles_.reserve(room_for_a_play() * static_cast<size_t>(std::max(settings.plays_alive, 1)));
}

void ParticleSystem::start() {
    // Room from the start, so that no play in the scene grows the list.
    make_room();
    if (settings.play_on_start) play();
}

void ParticleSystem::play() {
    // Room for all a continuous emission keeps alive at once, so that the list grows no further.
    if (settings.rate > 0) {
        const size_t most = particles_.size() + room_for_a_play();
        if (particles_.capacity() < most) particles_.reserve(most);
    }
    emit(static_cast<int>(settings.burst));
    emitting_ = settings.rate > 0;
    emit_time_ = 0;
    emit_carry_ = 0;
}

bool ParticleSystem::note_built() {
    built_ = std::make_unique<ParticleSettings>(settings);
    // A pooled copy is built with the scene: its first use in play finds the room made.
    make_room();
    return true;
}

void ParticleSystem::recycle() {
    settings = *built_;
    particles_.clear();
    emitting_ = false;
    emit_time_ = 0;
    emit_carry_ = 0;
}

void ParticleSystem::emit(int count) {
    auto& rnd = engine().effects_random();
    const auto& s = settings;
    // Born where the emitter is seen, which for one on a flying body is between its steps.
    const Vec2 origin = object().drawn_position().xy();
    // A burst grows the list once, not once per doubling.
    const size_t needed = particles_.size() + static_cast<size_t>(std::max(count, 0));
    // Growing to at least double keeps the small emits of a steady stream from reallocating each
    // time.
    if (needed > particles_.capacity())
        particles_.reserve(std::max(needed, 2 * particles_.capacity()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        const Vec2 jitter{rnd.range(-s.spawn_box.x / 2, s.spawn_box.x / 2),
                          rnd.range(-s.spawn_box.y / 2, s.spawn_box.y / 2)};
        // Without world_space only the jitter is stored, a place relative to the emitter.
        p.position = s.world_space ? origin + jitter : jitter;
        const float angle = rnd.range(s.angle_min, s.angle_max);
        const float speed = rnd.range(s.speed_min, s.speed_max);
        p.velocity = rotate({speed, 0}, angle);
        p.rotation = rnd.range(0, 360);
        p.spin = rnd.range(s.spin_min, s.spin_max);
        p.age = 0;
        // The floor also keeps age / life from dividing by zero.
        p.life = std::max(0.05f, rnd.range(s.lifetime_min, s.lifetime_max));
        p.color = s.colors.empty() ? Color{}
                                   : s.colors[rnd.range_int(0, static_cast<int>(s.colors.size()))];
        particles_.push_back(p);
    }
}

float ParticleSystem::size_of(const Particle& p) const {
    return lerp(settings.size_start, settings.size_end, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

float ParticleSystem::alpha_of(const Particle& p) const {
    // With fade_out 0.3, a particle at 85% of its life has 0.15 left and shows half its alpha.
    const float left = 1 - p.age / p.life;
    const float fade = settings.fade_out;
    return p.color.a * (fade > 0 ? std::clamp(left / fade, 0.0f, 1.0f) : 1.0f);
}

void ParticleSystem::update() {
    const float dt = engine().time().delta();
    if (emitting_) {
        emit_time_ += dt;
        // The fraction is carried over: at 20 a second and 60 frames a second each frame adds a
        // third, so a particle comes about every third frame.
        emit_carry_ += settings.rate * dt;
        const int n = static_cast<int>(emit_carry_);
        emit_carry_ -= static_cast<float>(n);
        emit(n);
        if (settings.duration > 0 && emit_time_ >= settings.duration) emitting_ = false;
    }
    // Clamped at 0, since drag 5 over a 0.25 second step would give -0.25 and throw particles
    // backwards.
    const float keep = std::max(0.0f, 1 - settings.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace wingle
