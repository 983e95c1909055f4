#pragma once

namespace gameplay {

// Where a level's bystanders stand; kept with the level, read by nothing.
enum class NpcLocation { Left = 0, Front = 1, Right = 2 };

}  // namespace gameplay
