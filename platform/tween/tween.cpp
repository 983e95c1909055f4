/*
 * Moves tweens and sequences along their timelines and keeps the list of running ones. Each update
 * advances the live, unpaused top-level records; a step past the delay takes the start value once,
 * applies the new values and fires the callbacks, and the runner then kills what has finished. A
 * sequence turns its own play head into seeks on its children, which leave the runner's list once
 * they have a parent. Callbacks may kill or create tweens in the middle of a step, so the root's
 * killed flag is tested after them and lists are walked by index.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/base/log.h"
#include "platform/base/time.h"

namespace platform {

namespace detail {

struct HandleAccess {
  static Tween MakeTween(const std::shared_ptr<TweenCore>& core) { return Tween(core); }
  static Sequence MakeSequence(const std::shared_ptr<TweenCore>& core) { return Sequence(core); }
  template <class Self>
  static std::shared_ptr<TweenCore> Core(const TweenControl<Self>& handle) {
    // Null once the record has been freed; Sequence::Add tests for that.
    return handle.m_Core.lock();
  }
};

// --- TweenCore ---

int TweenCore::EffectiveLoops() const {
  if (loops == 0) return 1;
  if (loops < 0) return parent ? 1 : -1;
  return loops;
}

double TweenCore::Total() const {
  const int l = EffectiveLoops();
  const double length = LoopLength();
  // An endless tween of zero length has nothing to repeat, so it ends right after its delay.
  if (l < 0) return length > 0 ? std::numeric_limits<double>::infinity() : delay;
  // A delay of 0.5 and three loops of 2 seconds give 6.5.
  return double(delay) + length * l;
}

// A child with a dead link is passed over while its sequence plays on; a top-level tween is marked
// killed without onKill being called.
void TweenCore::Seek(double to) {
  if (LinkDead()) {
    // The owner is gone: its setters and callbacks may point into it.
    if (!parent) killed = true;
    return;
  }
  SeekLinkAlive(to);
}

// The new position is stored first, so callbacks already see it. A result of true is only a hint:
// it also comes back after a rewind or when the root was killed, so Update asks Finished again.
bool TweenCore::SeekLinkAlive(double to) {
  const double from = pos;
  pos = to;
  if (to < delay) {
    // Only a sequence moves its tweens backwards (a rewind or a yoyo).
    const bool rewound = started && from >= delay;
    // Stepping back into the delay puts the values at their start: with a delay of 1, going from
    // 1.4 to 0.5 seeks from 0.4 to 0.
    if (rewound) SeekActive(from - delay, 0.0);
    completeFired = false;
    return rewound;  // untouched, it is still short of its end, which lies beyond the delay
  }
  // Startup waits for the end of the delay, so the start is taken from the state at that moment
  // and not from when the tween was made.
  const bool fresh = !started;
  if (fresh) {
    started = true;
    Startup();
  }
  // Coming out of the delay counts as a new pass and is passed on as -1, which lets a sequence
  // fire its callbacks at 0.
  SeekActive((fresh || from < delay) ? -1.0 : from - delay, to - delay);
  if (RootKilled()) return true;
  if (onUpdate) {
    onUpdate();
    if (RootKilled()) return true;
  }
  if (Finished()) {
    if (!completeFired) {
      // Set before the call, so a nested seek to the end does not fire onComplete again. Moving
      // back before the end clears it, and a replay in a sequence then reports completion anew.
      completeFired = true;
      if (onComplete) onComplete();
    }
    return true;
  }
  completeFired = false;
  return false;
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  // Completing seeks to the end first, so the end values are applied and onComplete fires before
  // onKill. The completing flag makes a Kill(true) from one of those callbacks go straight to the
  // kill. An endless tween has no end to seek to and stops where it is.
  if (complete && !completing && !Infinite() && !Finished()) {
    completing = true;
    Seek(Total());
    completing = false;
    // The seek itself may have ended the tween, through a callback or a dead link; onKill must not
    // follow a second time.
    if (killed) return;
  }
  killed = true;
  FireKilled();
}

// Children get their onKill without their own killed flag being set, because RootKilled looks at
// the top of the chain. Those that never started are told too.
void TweenCore::FireKilled() {
  if (onKill) onKill();
  FireChildrenKilled();
}

// --- sequences ---

class SequenceCore final : public TweenCore {
 public:
  // One of child and call is set, the other is null. The time is in seconds on the sequence's own
  // timeline.
  struct Entry {
    double at;
    std::shared_ptr<TweenCore> child;                   // a tween, or
    std::shared_ptr<const std::function<void()>> call;  // a callback
  };

  SequenceCore() {
    ease = Ease::Linear;
    m_IsSequence = true;
  }

  // Without the parent set, Total would be infinite for an endless tween and so would the
  // sequence's length. Joined tweens pass remember as false, so the start that later joins line up
  // with stays the same.
  void AddChild(double at, std::shared_ptr<TweenCore> child, bool remember) {
    child->parent = this;  // first: an endless tween plays one loop in here
    const double end = at + child->Total();
    m_Entries.push_back({at, std::move(child), nullptr});
    m_SequenceLength = std::max(m_SequenceLength, end);
    if (remember) m_LastStart = at;
  }
  void AddCall(double at, std::function<void()> call) {
    m_Entries.push_back({at, nullptr, std::make_shared<const std::function<void()>>(std::move(call))});
    m_SequenceLength = std::max(m_SequenceLength, at);
  }
  // Adds no entry; the longer timeline alone makes the next appended item start later.
  void AddInterval(double seconds) { m_SequenceLength += seconds; }
  double Length() const { return m_SequenceLength; }
  double LastStart() const { return m_LastStart; }
  // Walks from this sequence up through its parents. Adding itself or an ancestor would close a
  // circle, and Root would never reach a top.
  bool Contains(const TweenCore& t) const {
    for (const TweenCore* p = this; p; p = p->parent)
      if (p == &t) return true;
    return false;
  }

 private:
  // The length can only grow here: a child made shorter after it was added leaves its old room as
  // a gap.
  void Startup() override {
    // Tweens may have been set up further after they were put in.
    for (const Entry& e : m_Entries)
      if (e.child) m_SequenceLength = std::max(m_SequenceLength, e.at + e.child->Total());
  }

  // Plays each loop passed over to its end, so that no callback entry is lost in a long step. With
  // a length of 2 and three restarting loops, going from 1.5 to 4.5 runs 1.5 to 2, then a whole
  // loop, then the start to 0.5. Incremental sequences replay like restarting ones.
  void SeekActive(double from, double to) override {
    const double length = m_SequenceLength;
    if (length <= 0) {
      Pass(from < 0 ? -1.0 : 0.0, 0.0);
      return;
    }
    const int loopsTotal = EffectiveLoops();
    const bool yoyo = loopType == LoopType::Yoyo;
    auto locate = [&](double t, int64_t& loop, double& head) {
      // The very end belongs to the last loop at full length: with three loops of 2 seconds, 6 is
      // loop 2 at head 2, not loop 3 at head 0.
      if (loopsTotal > 0 && t >= length * loopsTotal) {
        loop = loopsTotal - 1;
        head = length;
      } else {
        loop = int64_t(std::floor(t / length));
        head = std::clamp(t - double(loop) * length, 0.0, length);
      }
      if (yoyo && (loop & 1)) head = length - head;
    };
    int64_t loopTo;
    double headTo;
    locate(to, loopTo, headTo);
    // Going back, even over several loops, only sets the started tweens to the final head;
    // callback entries stay silent.
    if (from >= 0 && to < from) {
      Rewind(headTo);
      return;
    }
    int64_t loop = 0;
    double head = -1.0;
    if (from >= 0) locate(from, loop, head);
    while (loop < loopTo) {
      const bool backwards = yoyo && (loop & 1);
      Pass(head, backwards ? 0.0 : length);
      if (RootKilled()) return;
      ++loop;
      if (yoyo) {
        // A yoyo loop begins where the last one stopped, so nothing is rewound. In odd loops the
        // head then moves down and Pass turns into a Rewind.
        head = (loop & 1) ? length : 0.0;
      } else {
        // The children go back to their start before the next loop, and the -1 below lets
        // callbacks at 0 fire again.
        Rewind(0.0);
        if (RootKilled()) return;
        head = -1.0;
      }
    }
    Pass(head, headTo);
  }

  // Moves the play head from a to b; a < 0 starts a pass, so that callbacks at
  // 0 fire. Callbacks fire only going forwards.
  void Pass(double a, double b) {
    if (b < a) {
      Rewind(b);
      return;
    }
    for (size_t i = 0; i < m_Entries.size(); ++i) {
      const double at = m_Entries[i].at;
      if (m_Entries[i].child) {
        const std::shared_ptr<TweenCore> child = m_Entries[i].child;
        // A tween whose place is not reached yet must not be seeked, or it would take its start
        // value too early.
        if (!child->started && b < at) continue;
        // A child at 1 lasting 2 seconds gets 1.5 for head 2.5 and 2 for head 4, so a step that
        // jumps past it still lands it on its end.
        const double target = std::clamp(b - at, 0.0, child->Total());
        if (child->started && target == child->pos) continue;
        child->Seek(target);
      } else if (a < at && at <= b) {
        // Since a is excluded and b included, a call on the border of two steps fires once. The
        // copied pointer keeps the function alive if the call adds entries and the vector moves.
        const auto call = m_Entries[i].call;
        if (*call) (*call)();
      }
      if (RootKilled()) return;
    }
  }

  // Sets the started tweens to play head b, latest first, so that the earliest
  // of overlapping tweens has the last word.
  void Rewind(double b) {
    for (size_t i = m_Entries.size(); i-- > 0;) {
      if (!m_Entries[i].child) continue;
      const std::shared_ptr<TweenCore> child = m_Entries[i].child;
      // A tween that has not started has written nothing yet, so there is nothing to set back.
      if (!child->started) continue;
      const double target = std::clamp(b - m_Entries[i].at, 0.0, child->Total());
      if (target == child->pos) continue;
      child->Seek(target);
      if (RootKilled()) return;
    }
  }

  void FireChildrenKilled() override {
    for (size_t i = 0; i < m_Entries.size(); ++i)
      if (const auto child = m_Entries[i].child) child->FireKilled();
  }

  std::vector<Entry> m_Entries;
  double m_LastStart = 0;
};

QuatArc::QuatArc(Quat a, Quat b) : m_A(a) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  m_B = b;
  // For nearly equal rotations the sine comes close to 0 and dividing by it loses precision, so At
  // blends linearly and normalizes. m_Angle and m_Sin are not computed in that case.
  m_Near = d > 0.9995f;
  if (!m_Near) {
    m_Angle = std::acos(std::min(d, 1.0f));
    m_Sin = std::sin(m_Angle);
  }
}

Quat QuatArc::At(float t) const {
  const Quat a = m_A, b = m_B;
  if (m_Near) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  // The weights are 1 and 0 at the start; halfway along an arc of 90 degrees both are about 0.707.
  const float wa = std::sin((1 - t) * m_Angle) / m_Sin;
  const float wb = std::sin(t * m_Angle) / m_Sin;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat TweenTraits<Quat>::Lerp(Quat a, Quat b, float t) { return QuatArc(a, b).At(t); }

// The cached turns belong to exactly these angles, so they are replaced together; y is kept as an
// angle only.
void EulerAsQuat::Keep(const Vec3& e) {
  m_Angles = e;
  m_TurnX = Quat::AngleAxisUnit(e.x, Vec3::Right());
  m_TurnZ = Quat::AngleAxisUnit(e.z, Vec3::Forward());
  m_Kept = true;
}

}  // namespace detail

// --- Sequence handle ---

Sequence& Sequence::Add(Place place, float seconds, const Tween& tween) {
  const auto self = m_Core.lock();
  auto child = detail::HandleAccess::Core(tween);
  if (!self || self->killed) return *this;
  // The cast relies on a Sequence handle holding a SequenceCore, which NewSequence sees to.
  auto& seq = static_cast<detail::SequenceCore&>(*self);
  if (!child || child->parent || child->killed || child->started || seq.Contains(*child)) {
    Log::Warning("tween sequence: a tween that has started, ended or belongs to a sequence cannot be added");
    return *this;
  }
  switch (place) {
    case Place::End:
      seq.AddChild(seq.Length(), std::move(child), true);
      break;
    // Append a 2 second tween, join one of 3, append another: the first two start at 0 and the
    // third at 3.
    case Place::WithLast:
      seq.AddChild(seq.LastStart(), std::move(child), false);
      break;
    case Place::At:
      // A negative time becomes 0. The inserted tween is also the one a following Join lines up
      // with.
      seq.AddChild(std::max(0.0f, seconds), std::move(child), true);
      break;
  }
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Add(Place::End, 0, tween); }
Sequence& Sequence::Join(const Tween& tween) { return Add(Place::WithLast, 0, tween); }
Sequence& Sequence::Insert(float seconds, const Tween& tween) { return Add(Place::At, seconds, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto self = m_Core.lock(); self && !self->killed && seconds > 0)
    static_cast<detail::SequenceCore&>(*self).AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  if (auto self = m_Core.lock(); self && !self->killed) {
    auto& seq = static_cast<detail::SequenceCore&>(*self);
    seq.AddCall(seq.Length(), std::move(call));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> call) {
  // A time beyond the end lengthens the sequence; the start used by Join does not change.
  if (auto self = m_Core.lock(); self && !self->killed)
    static_cast<detail::SequenceCore&>(*self).AddCall(std::max(0.0f, seconds), std::move(call));
  return *this;
}

// --- runner ---

namespace {
TweenRunner* g_Current = nullptr;
}

TweenRunner::TweenRunner() {
  m_Live.reserve(256);
  m_Dead.reserve(64);
}

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  if (!g_Current) throw std::logic_error("no tween runner is current (no engine running)");
  return *g_Current;
}

bool TweenRunner::HasCurrent() { return g_Current != nullptr; }

TweenRunner::ScopedCurrent::ScopedCurrent(TweenRunner& runner) : m_Previous(g_Current) {
  g_Current = &runner;
}
// Scopes must end in reverse order of their creation for the right runner to come back.
TweenRunner::ScopedCurrent::~ScopedCurrent() { g_Current = m_Previous; }

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> core) { m_Live.push_back(std::move(core)); }

void TweenRunner::Update(float scaledDt, float unscaledDt) {
  // Tweens made during this update wait for the next one.
  const size_t count = m_Live.size();
  for (size_t i = 0; i < count; ++i) {
    // A callback may add tweens and so move the pointers in m_Live, but the records stay where
    // they are and none is dropped before the loop ends.
    detail::TweenCore* t = m_Live[i].get();
    if (t->killed || t->parent) continue;
    if (t->LinkDead()) {
      // No onKill here: it may point into the owner that is gone.
      t->killed = true;
      continue;
    }
    if (t->paused) continue;
    const float dt = t->unscaled ? unscaledDt : scaledDt;
    // A scaled step of 0 holds scaled tweens still while unscaled ones go on; written this way,
    // the test also skips NaN.
    if (!(dt > 0)) continue;
    // The step has already applied the end value and fired onComplete, so this kill only adds
    // onKill.
    if (t->SeekLinkAlive(t->pos + dt) && !t->killed && t->Finished()) t->Kill(false);
  }
  // Dead records go last: freeing them may run destructors of captured state,
  // which must not find the list half moved.
  size_t kept = 0;
  for (size_t i = 0; i < m_Live.size(); ++i) {
    std::shared_ptr<detail::TweenCore>& t = m_Live[i];
    if (t->killed || t->parent) {
      // A tween put into a sequence leaves the list as well; the sequence's entry keeps it alive.
      m_Dead.push_back(std::move(t));
    } else {
      if (kept != i) m_Live[kept] = std::move(t);
      ++kept;
    }
  }
  m_Live.resize(kept);
  m_Dead.clear();
}

size_t TweenRunner::ActiveCount() const {
  size_t n = 0;
  for (const auto& t : m_Live)
    if (!t->killed && !t->parent) ++n;
  return n;
}

// Tweens inside a sequence are not matched by their own target, only the sequence by its own. The
// size is read anew each round, so a matching tween created by one of the callbacks is killed too.
int TweenRunner::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (size_t i = 0; i < m_Live.size(); ++i) {
    // A copy, because a callback that adds a tween can move the list while this one is still
    // running.
    const std::shared_ptr<detail::TweenCore> t = m_Live[i];
    if (t->killed || t->parent || t->target != target) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

bool TweenRunner::IsTweening(const void* target) const {
  if (!target) return false;
  for (const auto& t : m_Live)
    if (!t->killed && !t->parent && t->target == target) return true;
  return false;
}

void TweenRunner::KillAll() {
  for (size_t i = 0; i < m_Live.size(); ++i) {
    const std::shared_ptr<detail::TweenCore> t = m_Live[i];
    if (!t->killed && !t->parent) t->Kill(false);
  }
}

// --- builders ---

namespace {
// T is the type that is blended, Access::Out the one the getter and setter use. They are the same
// for plain values, while EulerAsQuat blends a Vec3 and hands over a Quat.
template <class T, class Access = detail::SameValue<T>>
Tween Make(std::function<typename Access::Out()> get, std::function<void(typename Access::Out)> set, T end,
           float duration) {
  auto core = std::make_shared<detail::ValueTween<T, Access>>(std::move(get), std::move(set), end, duration);
  TweenRunner::Current().Add(core);
  return detail::HandleAccess::MakeTween(core);
}
}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Make<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return Make<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return Make<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return Make<Color>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration) {
  return Make<Quat>(std::move(get), std::move(set), end, duration);
}

Tween Tweens::Rotation(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 endEuler,
                       float duration, RotateMode mode) {
  // Blending quaternions takes the shorter arc, so an end one full turn away causes no motion;
  // blending the angles as numbers can go all the way round.
  if (mode == RotateMode::Fast)
    return Make<Quat>(std::move(get), std::move(set), Quat::Euler(endEuler), duration);
  // Euler angles blended as plain numbers, handed over as rotations.
  return Make<Vec3, detail::EulerAsQuat>(std::move(get), std::move(set), endEuler, duration);
}

// This tween changes the very scale that scaled steps depend on: at scale 0 a scaled tween would
// stand still and could never raise it again.
Tween Tweens::TimeScaleTo(float end, float duration) {
  return Make<float>([] { return Time::TimeScale(); }, [](float v) { Time::SetTimeScale(v); }, end, duration)
      .SetUpdate(true);
}

// Fill the sequence before the next Update: while empty it has no length, so the first step that
// moves it also finishes and kills it.
Sequence Tweens::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenRunner::Current().Add(core);
  return detail::HandleAccess::MakeSequence(core);
}

// Nothing runs without a runner, so there is nothing to stop or find.
int Tweens::Kill(const void* target, bool complete) {
  return TweenRunner::HasCurrent() ? TweenRunner::Current().Kill(target, complete) : 0;
}
bool Tweens::IsTweening(const void* target) {
  return TweenRunner::HasCurrent() && TweenRunner::Current().IsTweening(target);
}

}  // namespace platform
