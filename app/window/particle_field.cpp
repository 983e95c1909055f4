/*
 * Keeps a list of short-lived particles for each particle system, keyed by its address. Update
 * marks all states unseen, emits for the systems the engine finds, then moves, ages and drops
 * particles in every state. ForEach then hands out what is left for drawing.
 */
#include "app/window/particle_field.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/components.h"

namespace app::window {

using platform::Vec3;

namespace {
constexpr float kSpeed = 2.0f;
constexpr float kBaseLife = 1.0f;
constexpr float kGravity = -1.5f;
constexpr size_t kMaxPerSystem = 400;
}  // namespace

platform::Color Particle::ColourNow() const {
  platform::Color c = colour;
  // Fades in a straight line: at half its life a particle has half its starting alpha.
  c.a *= std::clamp(1.0f - age / life, 0.0f, 1.0f);
  return c;
}

float Particle::SizeNow() const { return size * (1.0f + 0.8f * std::clamp(age / life, 0.0f, 1.0f)); }

size_t ParticleField::Count() const {
  size_t n = 0;
  for (const auto& [key, state] : m_Systems) n += state.particles.size();
  return n;
}

void ParticleField::Emit(const platform::ParticleSystem& system, State& state) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const platform::Transform& t = system.GetTransform();
  const Vec3 up = t.Up(), right = t.Right(), forward = t.Forward();
  const float cone = std::clamp(system.ShapeAngle(), 0.0f, 89.0f) * platform::kDeg2Rad;
  // The square root pushes the tilt towards the cone's rim; a plain random number would crowd the
  // particles round the axis.
  const float tilt = cone * std::sqrt(unit(m_Random));
  const float turn = 2 * platform::kPi * unit(m_Random);
  const Vec3 direction =
      up * std::cos(tilt) + (right * std::cos(turn) + forward * std::sin(turn)) * std::sin(tilt);
  Particle p;
  p.position = t.Position();
  p.velocity = direction * (kSpeed * (0.6f + 0.8f * unit(m_Random)));
  p.life = std::max(0.05f, kBaseLife * system.StartLifetimeMultiplier() * (0.7f + 0.6f * unit(m_Random)));
  p.size = 0.25f + 0.15f * unit(m_Random);
  p.colour = system.StartColor();
  // A full system drops the new particle and keeps the old ones.
  if (state.particles.size() < kMaxPerSystem) state.particles.push_back(p);
}

void ParticleField::Update(platform::Engine& engine, float dt) {
  // A long stall counts as 0.1 at most, so it can't release a burst or throw particles far.
  dt = std::clamp(dt, 0.0f, 0.1f);
  for (auto& [key, state] : m_Systems) state.seen = false;
  for (platform::ParticleSystem* system : engine.FindObjectsOfType<platform::ParticleSystem>()) {
    State& state = m_Systems[system];
    // A new system may sit at a freed one's address. A token with another owner, or an expired one
    // as in a fresh entry, starts the state anew.
    if (state.life.expired() || state.life.owner_before(system->GetLifeToken()) ||
        system->GetLifeToken().owner_before(state.life))
      state = State{system->GetLifeToken(), {}, 0, false};
    state.seen = true;
    if (!system->IsPlaying() || !system->Enabled()) continue;
    // At rate 30 and dt 0.02 a frame adds 0.6: the first emits nothing, the second reaches 1.2,
    // emits one and keeps 0.2.
    state.carry += std::max(0.0f, system->EmissionRateOverTime()) * dt;
    while (state.carry >= 1) {
      state.carry -= 1;
      Emit(*system, state);
    }
  }
  for (auto it = m_Systems.begin(); it != m_Systems.end();) {
    State& state = it->second;
    for (Particle& p : state.particles) {
      p.age += dt;
      p.velocity.y += kGravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.life; });
    // A system that stopped showing lets its last particles fade out first.
    if (!state.seen && state.particles.empty())
      it = m_Systems.erase(it);
    else
      ++it;
  }
}

}  // namespace app::window
