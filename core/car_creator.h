#pragma once
// Marks a scene object in the car scenes; it has no state and no behaviour.
#include "platform/engine/object.h"

namespace core {

class CarCreator : public platform::Component {};

}  // namespace core
