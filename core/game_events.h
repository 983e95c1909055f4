#pragma once
// The game events published on core::MessageBus. A publisher makes a new event
// for each publication; receivers only read it. Name is the class name, for
// logs.
//
// Pointer payloads do not own: they point at things alive for the whole
// (synchronous) delivery. A receiver that keeps one past its handler holds it
// as a platform::Ref (the car) or checks it the way its owner says.
#include <string_view>

#include "core/game_state.h"
#include "core/gear.h"

namespace platform {
class Collision;
}
namespace gameplay {
class DeformableCar;
}
namespace ui {
class ShopItem;
}

namespace core {

// The base of every game event; no state of its own.
class GameEventBase {
 protected:
  GameEventBase() = default;
  ~GameEventBase() = default;
};

class OnCarParking : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnCarParking";
  explicit OnCarParking(float parkingPercentage) : ParkingPercentage(parkingPercentage) {}
  float ParkingPercentage;  // share of the footprint on park spots, 0..1
};

class OnCarSelected : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnCarSelected";
  explicit OnCarSelected(gameplay::DeformableCar* selectedCar) : SelectedCar(selectedCar) {}
  gameplay::DeformableCar* SelectedCar;  // the car instance just placed in the level
};

class OnClaimClicked : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnClaimClicked";
  OnClaimClicked() = default;
};

class OnCollision : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnCollision";
  explicit OnCollision(const platform::Collision& collision) : Collision(&collision) {}
  // The physics world's record, valid during the delivery only.
  const platform::Collision* Collision;
};

class OnEquipShopItem : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnEquipShopItem";
  explicit OnEquipShopItem(const ui::ShopItem* shopItem) : ShopItem(shopItem) {}
  // A catalogue record; the catalogue outlives every receiver.
  const ui::ShopItem* ShopItem;
};

class OnGameProgress : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnGameProgress";
  explicit OnGameProgress(GameState progressedState) : ProgressedState(progressedState) {}
  GameState ProgressedState;
};

class OnGearChanged : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnGearChanged";
  explicit OnGearChanged(gameplay::EGear newGear) : NewGear(newGear) {}
  gameplay::EGear NewGear;
};

class OnInputFinished : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnInputFinished";
  OnInputFinished() = default;
};

class OnInputStarted : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnInputStarted";
  OnInputStarted() = default;
};

class OnLevelFinished : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnLevelFinished";
  explicit OnLevelFinished(bool isSuccess) : IsSuccess(isSuccess) {}
  bool IsSuccess;  // false when failed or skipped
};

class OnLevelStarted : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnLevelStarted";
  OnLevelStarted() = default;
};

class OnPlateTextChanged : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnPlateTextChanged";
  OnPlateTextChanged() = default;
};

class OnPlayerCarDamaged : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnPlayerCarDamaged";
  explicit OnPlayerCarDamaged(int remainingHealth) : RemainingHealth(remainingHealth) {}
  int RemainingHealth;
};

class OnRepair : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnRepair";
  OnRepair() = default;
};

class OnRestart : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnRestart";
  OnRestart() = default;
};

class OnRestartAfterFail : public GameEventBase {
 public:
  static constexpr std::string_view Name = "OnRestartAfterFail";
  OnRestartAfterFail() = default;
};

}  // namespace core
