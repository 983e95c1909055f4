#pragma once
// Tweens: values animated over game time by the engine's tween stage.
//
//   platform::Tweens::To([&] { return bar.Fill(); }, [&](float v) { bar.SetFill(v); }, 1.0f, 0.2f)
//       .SetEase(platform::Ease::Linear)
//       .SetLink(GetLifeToken());
//
// - A tween starts playing at once: it advances from the next tween stage on,
//   and takes its start value (through its getter) when its delay has run out.
// - Tweens run fire-and-forget until they complete or are killed. The handle is
//   weak: calls on a finished or killed tween do nothing. ScopedTween kills its
//   tween when it goes away.
// - A tween linked to an owner (SetLink with a LifeToken) is killed, silently,
//   once the owner is gone: no setter, no callback runs after that.
// - SetTarget ties a tween to the element it animates, so that
//   Tweens::Kill(&element) stops whatever runs on it before a new one starts.
// - Time scale 0 freezes tweens on scaled time; SetUpdate(true) runs a tween on
//   unscaled time.
// - Sequences own the tweens put into them; such a tween can no longer be paused
//   or killed on its own (its handle still tells whether its sequence is alive).
//   Inside a sequence an endless tween plays one loop and speed-based timing is
//   ignored; a sequence plays its timeline linearly (its ease is not used).
// - Killing (any tween) and creating tweens from inside callbacks is safe; new
//   tweens first advance in the next tween stage.
// - OnKill runs once when a tween ends, after OnComplete or on Kill; not when
//   its link owner dies, nor when its runner goes away.
// - Kill(true) and Complete() jump to the end and run OnComplete; an endless
//   tween has no end, so they stop it where it is.
// - Zero-duration tweens finish on their first step, whatever their loops.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/core.h"
#include "platform/tween/ease.h"

namespace platform {

enum class RotateMode {
  Fast,           // the shorter way to the end rotation
  FastBeyond360,  // Euler angles as plain numbers: 0 to 720 turns twice
};

class Tween;
class Sequence;

namespace detail {

struct HandleAccess;

template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static constexpr bool kAdditive = true;
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, float s) { return a * s; }
  static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <>
struct TweenTraits<Vec2> {
  static constexpr bool kAdditive = true;
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
  static Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
  static Vec2 Scale(Vec2 a, float s) { return a * s; }
  static float Distance(Vec2 a, Vec2 b) { return (b - a).Length(); }
};

template <>
struct TweenTraits<Vec3> {
  static constexpr bool kAdditive = true;
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
  static Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
  static Vec3 Scale(Vec3 a, float s) { return a * s; }
  static float Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }
};

template <>
struct TweenTraits<Color> {
  static constexpr bool kAdditive = true;
  static Color Lerp(Color a, Color b, float t) { return platform::Lerp(a, b, t); }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
  static float Distance(Color a, Color b) {
    const Color d = Sub(b, a);
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};

// Rotations blend along the shorter arc. Relative and incremental modes do not
// apply to them (they play as absolute and restart).
template <>
struct TweenTraits<Quat> {
  static constexpr bool kAdditive = false;
  static Quat Lerp(Quat a, Quat b, float t);  // not clamped: eases may overshoot
  static Quat Add(Quat, Quat b) { return b; }
  static Quat Sub(Quat a, Quat) { return a; }
  static Quat Scale(Quat a, float) { return a; }
  static float Distance(Quat a, Quat b) { return Quat::Angle(a, b); }
};

// The shorter arc between two rotations, worked out once for a tween whose
// ends stay put: At(t) is TweenTraits<Quat>::Lerp(a, b, t), bit for bit.
class QuatArc {
 public:
  QuatArc() = default;
  QuatArc(Quat a, Quat b);
  Quat At(float t) const;

 private:
  Quat m_A, m_B;  // m_B on m_A's side
  float m_Angle = 0, m_Sin = 0;
  bool m_Near = true;  // close enough to blend straight and normalise
};

// How a value tween reaches what it animates: directly, or (Out) through a
// conversion of each value, as for rotations tweened as Euler angles.
template <class T>
struct SameValue {
  using Out = T;
  static T In(const Out& v) { return v; }
  static Out ToOut(const T& v) { return v; }
};

// ToOut(e) is Quat::Euler(e), bit for bit. The turns about x and z are kept
// while their angles keep every bit: a spin about y only works out its own.
class EulerAsQuat {
 public:
  using Out = Quat;
  static Vec3 In(const Quat& q) { return q.EulerAngles(); }
  // Inline, so that the rotation is handed on whole rather than in halves.
  Quat ToOut(const Vec3& e) {
    if (!m_Kept || !BitEqual(e.x, m_Angles.x) || !BitEqual(e.z, m_Angles.z)) Keep(e);
    // In Quat::Euler's order: (y * x) * z.
    return Quat::AngleAxisUnit(e.y, Vec3::Up()) * m_TurnX * m_TurnZ;
  }

 private:
  void Keep(const Vec3& e);

  Vec3 m_Angles;  // x and z of the kept turns
  Quat m_TurnX, m_TurnZ;
  bool m_Kept = false;
};

template <class T, class Access = SameValue<T>>
class ValueTween final : public TweenCore {
 public:
  using Traits = TweenTraits<T>;
  using Out = typename Access::Out;
  ValueTween(std::function<Out()> get, std::function<void(Out)> set, T end, float seconds)
      : m_Set(std::move(set)), m_EndParam(end), m_Get(std::move(get)) {
    duration = seconds;
  }

 private:
  static constexpr bool kArc = std::is_same_v<T, Quat>;

  void Startup() override {
    m_Start = m_Get ? Access::In(m_Get()) : T{};
    m_End = (relative && Traits::kAdditive) ? Traits::Add(m_Start, m_EndParam) : m_EndParam;
    if (speedBased && !parent) {
      const float speed = duration;
      duration = speed > 0 ? Traits::Distance(m_Start, m_End) / speed : 0.0f;
    }
    if constexpr (kArc) m_Arc = QuatArc(m_Start, m_End);  // the ends never move again
  }
  void SeekActive(double, double t) override {
    const LoopPoint at = LocateLoop(*this, t);
    const float eased = EaseValue(ease, at.progress);
    T v;
    if constexpr (kArc)
      v = m_Arc.At(eased);
    else
      v = Traits::Lerp(m_Start, m_End, eased);
    if (Traits::kAdditive && loopType == LoopType::Incremental && at.index > 0)
      v = Traits::Add(v, Traits::Scale(Traits::Sub(m_End, m_Start), float(at.index)));
    if (m_Set) m_Set(m_Access.ToOut(v));
  }

  struct NoArc {};
  // What every step reads first, after the base's own.
  std::function<void(Out)> m_Set;
  T m_Start{};
  T m_End{};
  [[no_unique_address]] std::conditional_t<kArc, QuatArc, NoArc> m_Arc;
  [[no_unique_address]] Access m_Access;
  T m_EndParam;
  std::function<Out()> m_Get;
};

// The calls shared by Tween and Sequence; each setter returns the handle so
// that calls chain.
template <class Self>
class TweenControl {
 public:
  // Alive: neither completed nor killed (for a tween in a sequence: while the
  // sequence is).
  bool IsActive() const {
    auto c = m_Core.lock();
    return c && !c->RootKilled();
  }
  // Alive and not paused.
  bool IsPlaying() const {
    auto c = m_Core.lock();
    return c && !c->RootKilled() && !c->Root().paused;
  }

  Self& SetEase(Ease ease) {
    return Set([&](TweenCore& c) { c.ease = ease; });
  }
  // loops: how many times to play, -1 without end (0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Set([&](TweenCore& c) {
      c.loops = loops;
      c.loopType = type;
    });
  }
  Self& SetDelay(float seconds) {
    return Set([&](TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
  }
  // true: run on unscaled time, untouched by the time scale.
  Self& SetUpdate(bool unscaled) {
    return Set([&](TweenCore& c) { c.unscaled = unscaled; });
  }
  // The tween dies with the owner of `owner` (an object's or component's LifeToken).
  Self& SetLink(std::weak_ptr<const void> owner) {
    return Set([&](TweenCore& c) {
      c.link = std::move(owner);
      c.hasLink = true;
    });
  }
  // The element animated, for Tweens::Kill(target) and Tweens::IsTweening.
  Self& SetTarget(const void* target) {
    return Set([&](TweenCore& c) { c.target = target; });
  }
  // The duration given is a speed in units (degrees for rotations) per second.
  Self& SetSpeedBased(bool speedBased = true) {
    return Set([&](TweenCore& c) { c.speedBased = speedBased; });
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    return Set([&](TweenCore& c) { c.relative = relative; });
  }
  Self& OnUpdate(std::function<void()> call) {
    return Set([&](TweenCore& c) { c.onUpdate = std::move(call); });
  }
  Self& OnComplete(std::function<void()> call) {
    return Set([&](TweenCore& c) { c.onComplete = std::move(call); });
  }
  Self& OnKill(std::function<void()> call) {
    return Set([&](TweenCore& c) { c.onKill = std::move(call); });
  }

  Self& Pause() {
    if (auto c = Controllable()) c->paused = true;
    return static_cast<Self&>(*this);
  }
  Self& Play() {
    if (auto c = Controllable()) c->paused = false;
    return static_cast<Self&>(*this);
  }
  // complete: jump to the end first (runs OnComplete) unless the tween is endless.
  void Kill(bool complete = false) {
    if (auto c = Controllable()) c->Kill(complete);
  }
  void Complete() {
    if (auto c = Controllable(); c && !c->Infinite()) c->Kill(true);
  }
  // Seconds of one loop (for a speed-based tween, known once it has started).
  float Duration() const {
    auto c = m_Core.lock();
    return c ? float(c->LoopLength()) : 0.0f;
  }

 protected:
  friend struct HandleAccess;
  TweenControl() = default;
  explicit TweenControl(std::weak_ptr<TweenCore> core) : m_Core(std::move(core)) {}

  template <class F>
  Self& Set(F&& apply) {
    if (auto c = m_Core.lock(); c && !c->killed) apply(*c);
    return static_cast<Self&>(*this);
  }
  std::shared_ptr<TweenCore> Controllable() const {
    auto c = m_Core.lock();
    return (c && !c->parent && !c->killed) ? c : nullptr;
  }

  std::weak_ptr<TweenCore> m_Core;
};

}  // namespace detail

// A handle to a tween or a sequence: cheap to copy, never owning.
class Tween : public detail::TweenControl<Tween> {
 public:
  Tween() = default;
  Tween(const Sequence& sequence);  // NOLINT: a sequence is a tween
  // Same tween (also after it has ended).
  bool operator==(const Tween& o) const {
    return !m_Core.owner_before(o.m_Core) && !o.m_Core.owner_before(m_Core);
  }

 private:
  friend struct detail::HandleAccess;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
};

// A timeline of tweens, intervals and callbacks. Tweens put into a sequence
// must not have started; a tween already in a sequence is refused.
class Sequence : public detail::TweenControl<Sequence> {
 public:
  Sequence() = default;
  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // With the tween last appended or inserted.
  Sequence& Join(const Tween& tween);
  // At `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float seconds, std::function<void()> call);

 private:
  friend class Tween;
  friend struct detail::HandleAccess;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
  enum class Place { End, WithLast, At };
  Sequence& Add(Place place, float seconds, const Tween& tween);
};

inline Tween::Tween(const Sequence& sequence) : TweenControl(sequence.m_Core) {}

// Kills its tween when destroyed or given another: for tweens that must not
// outlive the holder.
class ScopedTween {
 public:
  ScopedTween() = default;
  ScopedTween(Tween tween) : m_Tween(std::move(tween)) {}  // NOLINT: takes over a new tween
  ScopedTween(ScopedTween&& o) noexcept : m_Tween(std::exchange(o.m_Tween, Tween{})) {}
  ScopedTween& operator=(ScopedTween&& o) noexcept {
    if (this != &o) {
      m_Tween.Kill();
      m_Tween = std::exchange(o.m_Tween, Tween{});
    }
    return *this;
  }
  ScopedTween& operator=(Tween tween) {
    m_Tween.Kill();
    m_Tween = std::move(tween);
    return *this;
  }
  ScopedTween(const ScopedTween&) = delete;
  ScopedTween& operator=(const ScopedTween&) = delete;
  ~ScopedTween() { m_Tween.Kill(); }

  Tween& Get() { return m_Tween; }
  const Tween& Get() const { return m_Tween; }
  Tween* operator->() { return &m_Tween; }
  bool IsActive() const { return m_Tween.IsActive(); }
  void Kill(bool complete = false) {
    m_Tween.Kill(complete);
    m_Tween = Tween{};
  }
  // Lets the tween run on its own.
  Tween Release() { return std::exchange(m_Tween, Tween{}); }

 private:
  Tween m_Tween;
};

// Owns the live tweens and advances them once per frame. The engine owns one
// (see platform/tween_system.h); tests may run their own through ScopedCurrent.
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The innermost runner made current; throws std::logic_error when none is.
  static TweenRunner& Current();
  static bool HasCurrent();

  class ScopedCurrent {
   public:
    explicit ScopedCurrent(TweenRunner& runner);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

   private:
    TweenRunner* m_Previous;
  };

  // One frame: scaled tweens advance by scaledDt, unscaled ones by unscaledDt.
  void Update(float scaledDt, float unscaledDt);
  // Alive top-level tweens and sequences.
  size_t ActiveCount() const;
  // Kills the live tweens with this target; returns how many.
  int Kill(const void* target, bool complete = false);
  bool IsTweening(const void* target) const;
  void KillAll();

  void Add(std::shared_ptr<detail::TweenCore> core);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> m_Live;
  std::vector<std::shared_ptr<detail::TweenCore>> m_Dead;
};

// Builders on the current runner (std::logic_error when there is none).
namespace Tweens {
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);
// A rotation towards Euler angles (degrees), the shorter way or, beyond 360,
// by blending the angles themselves from the present Euler angles.
Tween Rotation(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
// The global time scale. It runs on unscaled time, since a tween on scaled time
// would stop itself at a scale of 0.
Tween TimeScaleTo(float end, float duration);
Sequence NewSequence();
// These two do nothing without a current runner.
int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);
}  // namespace Tweens

}  // namespace platform
