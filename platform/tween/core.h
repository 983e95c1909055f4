#pragma once
// Internals of the tween library: the records a TweenRunner owns. Game code
// uses platform/tween.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/tween/ease.h"

namespace platform {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop continues from where the last one ended
};

namespace detail {

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // What every step reads comes first, and the callbacks last: a step then
  // touches few cache lines of the record.
  double pos = 0;               // seconds since start, delay included
  TweenCore* parent = nullptr;  // the sequence that owns this one
  std::weak_ptr<const void> link;
  float duration = 0;  // one loop, seconds (a speed while speedBased)
  float delay = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  bool hasLink = false;
  bool started = false;  // start value taken
  bool completeFired = false;
  bool killed = false;
  bool paused = false;
  bool completing = false;

 protected:
  bool m_IsSequence = false;
  double m_SequenceLength = 0;  // a sequence's timeline

 public:
  std::function<void()> onUpdate, onComplete, onKill;
  const void* target = nullptr;

  TweenCore& Root() { return parent ? parent->Root() : *this; }
  const TweenCore& Root() const { return parent ? parent->Root() : *this; }
  bool RootKilled() const { return Root().killed; }
  bool LinkDead() const { return hasLink && link.expired(); }
  // Inside a sequence an endless tween plays one loop.
  int EffectiveLoops() const;
  bool Infinite() const { return EffectiveLoops() < 0 && LoopLength() > 0; }
  double Total() const;
  bool Finished() const { return !Infinite() && pos >= Total(); }
  // Moves the play head to `to` (delay included), applying values and firing
  // callbacks on the way.
  void Seek(double to);
  // Seek for a tween whose link owner is known to be alive. false: it has not
  // reached its end (found after the last callback of the step).
  bool SeekLinkAlive(double to);
  // Top-level tweens only.
  void Kill(bool complete);
  void FireKilled();
  // Not virtual: it is asked several times per tween and frame.
  double LoopLength() const { return m_IsSequence ? m_SequenceLength : (duration > 0 ? duration : 0); }

 protected:
  virtual void Startup() {}
  // `from` < 0: this is the first step of a pass. Both exclude the delay.
  virtual void SeekActive(double from, double to) = 0;
  virtual void FireChildrenKilled() {}
};

// Where the play head `t` (delay excluded, never negative) of a value tween
// falls: the loop and the progress in it, 0..1 (yoyo loops already turned).
struct LoopPoint {
  int64_t index;
  float progress;
};
inline LoopPoint LocateLoop(const TweenCore& tween, double t) {
  constexpr double kNoEnd = std::numeric_limits<double>::infinity();
  const double length = tween.LoopLength();
  const int l = tween.EffectiveLoops();
  int64_t index;
  double progress;
  if (length <= 0) {
    index = 0;
    progress = 1;
  } else if (l > 0 && t >= length * l) {
    index = l - 1;
    progress = 1;
  } else {
    // Truncation is the floor here, without a call into the maths library.
    const double loops = t / length;
    index = loops >= 0 ? int64_t(loops) : int64_t(std::floor(loops));
    // In the first loop the offset is t itself (0 * length is 0 while the
    // length is finite): the quotient is the one just taken.
    const double inLoop = (index == 0 && length < kNoEnd) ? loops : (t - double(index) * length) / length;
    progress = std::clamp(inLoop, 0.0, 1.0);
  }
  if (tween.loopType == LoopType::Yoyo && (index & 1)) progress = 1.0 - progress;
  return {index, float(progress)};
}

class SequenceCore;

}  // namespace detail
}  // namespace platform
