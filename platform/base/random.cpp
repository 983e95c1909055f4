/*
 * Generates repeatable random numbers with a small xoshiro generator and serves them through the
 * static Random calls. Each draw goes to Source(), which picks the override set by a ScopedSource
 * or else the shared engine.
 */
#include "platform/base/random.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Not owned: the source must outlive the ScopedSource that installed it.
RandomSource* g_Override = nullptr;

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

// Each SplitMix64 call advances mix, so the two halves of the state differ, and neighbouring seeds
// give unrelated states.
void SeededRandom::SetSeed(uint64_t seed) {
  uint64_t mix = seed;
  const uint64_t a = SplitMix64(mix);
  const uint64_t b = SplitMix64(mix);
  m_State[0] = static_cast<uint32_t>(a);
  m_State[1] = static_cast<uint32_t>(a >> 32);
  m_State[2] = static_cast<uint32_t>(b);
  m_State[3] = static_cast<uint32_t>(b >> 32);
  // xoshiro must not start from all zeros.
  if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

uint32_t SeededRandom::NextUInt() {
  const uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
  // Saved before m_State[1] changes; the order of the updates below defines the sequence.
  const uint32_t t = m_State[1] << 9;
  m_State[2] ^= m_State[0];
  m_State[3] ^= m_State[1];
  m_State[1] ^= m_State[2];
  m_State[0] ^= m_State[3];
  m_State[2] ^= t;
  m_State[3] = Rotl(m_State[3], 11);
  return result;
}

// The divisor is the largest draw, so 1 itself can be returned.
float SeededRandom::Value() { return static_cast<float>(NextUInt() * (1.0 / 4294967295.0)); }

int SeededRandom::RangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widening to 64 bits avoids overflow when the range spans more than INT_MAX.
  const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{min});
  // Reject the top partial block so every value is equally likely.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
  // For a span of 10, limit is 4294967289, leaving 4294967290 accepted draws, a multiple of 10.
  uint32_t draw = NextUInt();
  while (draw > limit) draw = NextUInt();
  return static_cast<int>(int64_t{min} + draw % span);
}

float SeededRandom::RangeFloat(float a, float b) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const double unit = NextUInt() * (1.0 / 4294967295.0);
  // The bounds may come in either order; clamping keeps rounding from stepping outside them.
  return static_cast<float>(std::clamp(lo + (hi - lo) * unit, lo, hi));
}

int Random::Range(int min, int maxExclusive) { return Source().RangeInt(min, maxExclusive); }

float Random::Range(float a, float b) { return Source().RangeFloat(a, b); }

float Random::Value() { return Source().RangeFloat(0.0f, 1.0f); }

// Seeds the shared engine even while an override is active, so the override's draws do not change.
void Random::SetSeed(uint64_t seed) { Engine().SetSeed(seed); }

SeededRandom& Random::Engine() {
  static SeededRandom engine;
  return engine;
}

RandomSource& Random::Source() { return g_Override != nullptr ? *g_Override : Engine(); }

void Random::ResetForTests() {
  g_Override = nullptr;
  Engine().SetSeed(SeededRandom::kDefaultSeed);
}

Random::ScopedSource::ScopedSource(RandomSource& source) : m_Previous(std::exchange(g_Override, &source)) {}

// Nested overrides must end in reverse order for this to restore the right source.
Random::ScopedSource::~ScopedSource() { g_Override = m_Previous; }

}  // namespace platform
