#pragma once
// The look of particle systems: the game only says which systems play, at
// what rate and colour; the window makes the particles for display. Made on
// real time with the window's own generator, never seen by game logic.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {
class Engine;
class ParticleSystem;
}  // namespace platform

namespace app::window {

struct Particle {
  platform::Vec3 position;
  platform::Vec3 velocity;
  float age = 0, life = 1;
  float size = 0.3f;
  platform::Color colour;
  // Fades out and grows a little over its life.
  platform::Color ColourNow() const;
  float SizeNow() const;
};

class ParticleField {
 public:
  // Emits from every playing system of active objects, moves and ages the
  // particles, and forgets systems that are gone.
  void Update(platform::Engine& engine, float dt);
  // Every live particle, in no particular order.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [key, state] : m_Systems)
      for (const Particle& p : state.particles) f(p);
  }
  size_t Count() const;

 private:
  struct State {
    platform::LifeToken life;
    std::vector<Particle> particles;
    float carry = 0;  // fraction of a particle owed to the next frame
    bool seen = false;
  };
  void Emit(const platform::ParticleSystem& system, State& state);

  std::unordered_map<const platform::ParticleSystem*, State> m_Systems;
  std::minstd_rand m_Random{12345};
};

}  // namespace app::window
