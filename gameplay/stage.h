#pragma once
#include "platform/engine/object.h"

namespace gameplay {

// Marks a stage of a level in the hierarchy; it has no behaviour.
class Stage : public platform::Component {};

}  // namespace gameplay
