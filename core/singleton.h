#pragma once
// Base of scene components the scene holds once (GameManager, SteeringWheel,
// SwipeController): Instance() finds the one in the loaded scenes, inactive
// objects included, caches it and looks again once it is destroyed. It never
// creates one.
//
//   class GameManager : public core::Singleton<GameManager> { ... };
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace core {

template <class T>
class Singleton : public platform::Component {
 public:
  // Null while the scene holds none (or no engine runs); the next call looks again.
  static T* Instance() {
    if (!_instance.IsAlive()) {
      _instance =
          platform::Engine::HasCurrent() ? platform::Engine::Current().FindObjectOfType<T>(true) : nullptr;
    }
    return _instance.Get();
  }
  static void ResetForTests() { _instance.Reset(); }

 private:
  static inline platform::Ref<T> _instance;
};

}  // namespace core
