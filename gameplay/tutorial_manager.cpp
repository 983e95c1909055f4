/*
 * Keeps one manager alive across scene loads and creates it on first use. Instance relies on Awake
 * to fill m_instance while the component is being added.
 */
#include "gameplay/tutorial_manager.h"

#include "core/registry.h"
#include "platform/engine/engine.h"

namespace gameplay {

TutorialManager& TutorialManager::Instance() {
  if (!m_instance.IsAlive()) {
    platform::GameObject& object = platform::Engine::Current().CreateObject("TutorialManager");
    object.AddComponent<TutorialManager>();  // registers itself as it wakes
  }
  return *m_instance;
}

void TutorialManager::ResetForTests() {
  if (TutorialManager* m = m_instance.Get()) m->Object().GetEngine().DestroyImmediate(m->Object());
  m_instance.Reset();
}

bool TutorialManager::IsTutorialActive() {
  // Level 2 and level 6 give true, levels 3 to 5 false.
  const int level = core::Registry::CurrentLevelNo();
  return level < 3 || level == 6;
}

void TutorialManager::Awake() {
  platform::Engine& engine = Object().GetEngine();
  if (!m_instance.IsAlive())
    m_instance = this;
  else if (m_instance.Get() != this)
    engine.Destroy(Object());
  engine.DontDestroyOnLoad(Object());
}

void TutorialManager::OnDestroy() {
  m_GearChangeWait.Reset();
  // A duplicate that destroys itself must not clear the reference to the registered manager.
  if (m_instance.Get() == this) m_instance.Reset();
}

}  // namespace gameplay
