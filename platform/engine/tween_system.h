#pragma once
// The engine's tween stage: owns the tween runner of an engine and makes it
// current while alive.
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

namespace platform {

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem() : m_Scope(m_Runner) {}
  void TweenStep(float scaledDt, float unscaledDt) override { m_Runner.Update(scaledDt, unscaledDt); }
  TweenRunner& Runner() { return m_Runner; }

 private:
  TweenRunner m_Runner;
  TweenRunner::ScopedCurrent m_Scope;
};

}  // namespace platform
