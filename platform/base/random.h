#pragma once
// Engine random numbers: seeded and identical on every machine and library, so
// that headless runs and recorded replays repeat exactly.
//
//   platform::Random::Range(int min, int maxExclusive)  -> min .. maxExclusive-1
//                                                          (min when maxExclusive <= min)
//   platform::Random::Range(float a, float b)           -> a .. b, both ends included
//                                                          (either order)
//   platform::Random::Value()                           -> 0 .. 1, both ends included
//   platform::Random::SetSeed(seed)                     reseeds the engine generator
//   platform::Random::Engine()                          the engine generator itself
//   platform::Random::ScopedSource stub(source);        routes the three calls above
//                                                       through `source` while alive
//   platform::Random::ResetForTests()                   default seed, no override
//
// SeededRandom is xoshiro128** seeded through splitmix64; integer ranges are
// drawn without modulo bias, float ranges from 32 random bits.
#include <cstdint>

namespace platform {

// Where random numbers come from; tests derive from it to script the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // min .. maxExclusive-1; min when maxExclusive <= min.
  virtual int RangeInt(int min, int maxExclusive) = 0;
  // a .. b inclusive, in either order.
  virtual float RangeFloat(float a, float b) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  static constexpr uint64_t kDefaultSeed = 0x6b657262u;

  explicit SeededRandom(uint64_t seed = kDefaultSeed) { SetSeed(seed); }

  void SetSeed(uint64_t seed);
  uint32_t NextUInt();
  // 0 .. 1 inclusive.
  float Value();

  int RangeInt(int min, int maxExclusive) override;
  float RangeFloat(float a, float b) override;

 private:
  uint32_t m_State[4] = {};
};

class Random {
 public:
  Random() = delete;

  static int Range(int min, int maxExclusive);
  static float Range(float a, float b);
  static float Value();
  static void SetSeed(uint64_t seed);

  // The engine's own generator (used whenever no ScopedSource is alive).
  static SeededRandom& Engine();
  // The source the static calls use now.
  static RandomSource& Source();

  static void ResetForTests();

  class ScopedSource {
   public:
    explicit ScopedSource(RandomSource& source);
    ~ScopedSource();
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

   private:
    RandomSource* m_Previous;
  };
};

}  // namespace platform
