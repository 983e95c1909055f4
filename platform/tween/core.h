#pragma once
// Internals of the tween library: the records a TweenRunner owns. Game code
// uses platform/tween.h.
#include <cstdint>
#include <functional>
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

  // --- settings ---
  float duration = 0;  // one loop, seconds (a speed while speedBased)
  float delay = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  bool hasLink = false;
  std::weak_ptr<const void> link;
  const void* target = nullptr;
  std::function<void()> onUpdate, onComplete, onKill;

  // --- state ---
  double pos = 0;               // seconds since start, delay included
  TweenCore* parent = nullptr;  // the sequence that owns this one
  bool started = false;         // start value taken
  bool completeFired = false;
  bool killed = false;
  bool paused = false;
  bool completing = false;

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
  // Top-level tweens only.
  void Kill(bool complete);
  void FireKilled();
  virtual double LoopLength() const { return duration > 0 ? duration : 0; }

 protected:
  virtual void Startup() {}
  // `from` < 0: this is the first step of a pass. Both exclude the delay.
  virtual void SeekActive(double from, double to) = 0;
  virtual void FireChildrenKilled() {}
};

// Value tweens: start and end of one type, blended by the ease.
class ValueTweenBase : public TweenCore {
 protected:
  void SeekActive(double from, double to) final;
  virtual void Apply(int64_t loopIndex, float progress) = 0;
};

class SequenceCore;

}  // namespace detail
}  // namespace platform
