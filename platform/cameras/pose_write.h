#pragma once
// Camera poses are written every frame, but a standby camera often lands where
// it already is. A write marks the transform moved and drops every cached world
// pose in the engine, so an unchanged part is left alone instead.
#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

// Same stored pose as t.SetPositionAndRotation(position, rotation); a part
// whose stored local value would keep every bit is not written.
void WritePoseIfChanged(Transform& t, Vec3 position, Quat rotation);

}  // namespace platform
