#pragma once

namespace gameplay {

// The truck camera side a level was made for; kept with the level, read by nothing.
enum class TruckCam { Forward = 0, Reverse = 1 };

}  // namespace gameplay
