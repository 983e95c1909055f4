#pragma once
// Marks a scene object in the level scenes; it has no state and no behaviour.
#include "platform/engine/object.h"

namespace core {

class MeshCombiner : public platform::Component {};

}  // namespace core
