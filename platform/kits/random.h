#pragma once
// PCG32 (XSH RR): the kits' own generator, so that simulated ad fill stays
// reproducible under a seed whatever the engine's random does.
#include <cstdint>

namespace platform {

class Pcg32 {
 public:
  Pcg32(uint64_t seed, uint64_t stream) : m_Inc((stream << 1u) | 1u) {
    Next();
    m_State += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Inc;
    const auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, 1).
  double NextUnit() { return Next() * (1.0 / 4294967296.0); }

 private:
  uint64_t m_State = 0;
  uint64_t m_Inc;
};

}  // namespace platform
