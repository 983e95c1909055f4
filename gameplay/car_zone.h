#pragma once
// The eight body zones of a car (ECarZone lives with the car files, which
// build one marker and one dent shape per zone).
#include "gameplay/car_template.h"

namespace gameplay {

// No zone: a contact too far from every marker.
inline constexpr int kNoCarZone = -1;

}  // namespace gameplay
