#pragma once
// Shows or hides what a reference points to, when it is still there: a
// component's object, or the object itself.
#include "platform/engine/object.h"

namespace platform {

template <class T>
void SetShown(const Ref<T>& ref, bool shown) {
  if (T* target = ref.Get()) target->Object().SetActive(shown);
}
inline void SetShown(const Ref<GameObject>& ref, bool shown) {
  if (GameObject* object = ref.Get()) object->SetActive(shown);
}

}  // namespace platform
