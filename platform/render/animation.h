#pragma once
// Animator parameters and timelines. The animations themselves are data the
// front end plays; the game only sets parameters and starts and stops timelines.
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/engine/object.h"

namespace platform {

class Animator : public Component {
 public:
  // Stable id of a parameter name (the same name gives the same id everywhere).
  static int StringToHash(std::string_view name);

  void SetBool(int id, bool value) { m_Bools[id] = value; }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  // False for a parameter never set.
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

 private:
  std::unordered_map<int, bool> m_Bools;
};

enum class TimelineWrap { None, Hold, Loop };

// Plays on scaled time from its current time up to its duration.
class Timeline : public Component {
 public:
  // From the current time; from 0 when it had reached the end.
  void Play();
  // Stops and rewinds to 0.
  void Stop();
  bool IsPlaying() const { return m_Playing; }
  double Duration() const { return m_Duration; }
  void SetDuration(double seconds) { m_Duration = seconds < 0 ? 0 : seconds; }
  double Time() const { return m_Time; }
  void SetTime(double t);
  TimelineWrap Wrap() const { return m_Wrap; }
  void SetWrap(TimelineWrap w) { m_Wrap = w; }
  // Called when a None or Hold timeline reaches its end.
  void SetOnFinished(std::function<void()> call) { m_OnFinished = std::move(call); }

  void Update() override;

 private:
  double m_Duration = 1;
  double m_Time = 0;
  bool m_Playing = false;
  TimelineWrap m_Wrap = TimelineWrap::None;
  std::function<void()> m_OnFinished;
};

}  // namespace platform
