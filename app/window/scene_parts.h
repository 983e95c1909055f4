#pragma once
// Small helpers shared by the scene renderer's files.
#include "app/window/view_math.h"
#include "platform/engine/object.h"

namespace app::window {

inline bool Visible(const platform::Component& c) { return c.Enabled() && !c.IsPendingDestroy(); }

// A transform's world matrix, its scale times `extraScale` (a component's size).
inline Mat4 WorldMatrix(const platform::Transform& t, platform::Vec3 extraScale = platform::Vec3::One()) {
  return ModelMatrix(t.Position(), t.Rotation(), platform::Scale(t.LossyScale(), extraScale));
}

}  // namespace app::window
