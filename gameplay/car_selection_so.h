#pragma once
// A list of car files; kept for the tools, the game does not read it.
#include <memory>
#include <vector>

namespace gameplay {

class CarTemplate;

struct CarSelectionSO {
  std::vector<std::shared_ptr<const CarTemplate>> DeformableCars;
};

}  // namespace gameplay
