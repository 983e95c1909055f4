/*
 * Keys animator flags by name hash, and moves a playing timeline's clock forward on each Update
 * until its wrap mode loops, holds or rewinds it.
 */
#include "platform/render/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/time.h"

namespace platform {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return int(h);
}

bool Animator::GetBool(int id) const {
  const auto it = m_Bools.find(id);
  return it != m_Bools.end() && it->second;
}

void Timeline::Play() {
  if (m_Time >= m_Duration) m_Time = 0;
  m_Playing = true;
}

void Timeline::Stop() {
  m_Playing = false;
  m_Time = 0;
}

void Timeline::SetTime(double t) { m_Time = std::clamp(t, 0.0, m_Duration); }

void Timeline::Update() {
  if (!m_Playing) return;
  m_Time += platform::Time::DeltaTime();
  if (m_Time < m_Duration) return;
  if (m_Wrap == TimelineWrap::Loop && m_Duration > 0) {
    // Keeps the overshoot, so loops do not drift: with duration 2, a time of 2.1 becomes 0.1.
    m_Time = std::fmod(m_Time, m_Duration);
    return;
  }
  // State is settled before the callback runs, so a callback that calls Play restarts the
  // timeline.
  m_Playing = false;
  m_Time = m_Wrap == TimelineWrap::Hold ? m_Duration : 0;
  if (m_OnFinished) m_OnFinished();
}

}  // namespace platform
