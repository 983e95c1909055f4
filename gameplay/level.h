#pragma once
// The component at the root of every level: the level's car, its start point,
// the park spots sought one after the other, and the rule that decides when a
// spot is reached.
#include <functional>
#include <memory>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "gameplay/npc_location.h"
#include "gameplay/truck_cam.h"
#include "platform/engine/object.h"

namespace gameplay {

class ParkSpot;
class PlayerCar;
class LevelTemplate;

class Level : public platform::Component {
 public:
  static constexpr float kTruckSuccessThreshold = 0.8f;  // _truckSuccessThreshold
  // A sample is still only while the car's forward speed is below this.
  static constexpr float kStillSpeed = 0.1f;

  // --- the game flow this level reports to (wired once by its owner) ---
  // The rule counts samples only while this says Playing; unset counts as Playing.
  static void SetGameStateSource(std::function<core::GameState()> source);
  // Called when the last spot is reached; answers whether the game took the
  // pass. A refused pass leaves the level open, to be reached again.
  static void SetProgressGame(std::function<bool()> progress);
  static void ResetGameFlow();

  // --- the car ---
  // The driving code's PlayerCar (include gameplay/player_car.h to use it).
  template <class Car = gameplay::PlayerCar>
  Car* PlayerCar() const {
    return dynamic_cast<Car*>(_playerCar.Get());
  }
  // `car` sits on (or under) the car's rig, which takes the start pose when the
  // level starts; `forwardSpeed` reads the car's sampled forward speed.
  void SetPlayerCar(platform::Component& car, std::function<float()> forwardSpeed);
  // The object that takes the start pose: the parent of the car's object.
  platform::Transform* CarRig() const;

  // --- the rule ---
  float SuccessThreshold() const { return _successThreshold; }
  void SetSuccessThreshold(float v) { _successThreshold = v; }
  float SuccessDuration() const { return _successDuration; }
  void SetSuccessDuration(float v) { _successDuration = v; }
  int TargetParkSpotIndex() const { return _targetParkSpotIndex; }
  ParkSpot* TargetParkSpot() const;
  bool IsCompleted() const { return _isCompleted; }
  // Good samples in a row for the target spot.
  int SuccessTimer() const { return successTimer; }
  // Moves the target to the next spot, or completes the level at the last one.
  void ProceedToNext();

  // --- the template's values ---
  platform::Transform* StartPoint() const;
  void SetStartPoint(platform::Transform& point) { _startPoint = &point.Object(); }
  const std::vector<platform::Ref<ParkSpot>>& ParkSpots() const { return _parkSpots; }
  void AddParkSpot(ParkSpot& spot);
  gameplay::NpcLocation NpcLocation() const { return _npcLocation; }
  void SetNpcLocation(gameplay::NpcLocation v) { _npcLocation = v; }
  gameplay::TruckCam TruckCam() const { return _truckCam; }
  void SetTruckCam(gameplay::TruckCam v) { _truckCam = v; }
  int CurrentStageIndex() const { return _currentStageIndex; }

  // --- set by the game manager after the level wakes, before it starts ---
  const std::shared_ptr<const LevelTemplate>& SourceTemplate() const { return _sourceTemplate; }
  void SetSourceTemplate(std::shared_ptr<const LevelTemplate> t) { _sourceTemplate = std::move(t); }
  bool IsRestartedLevel() const { return _isRestartedLevel; }
  void SetIsRestartedLevel(bool v) { _isRestartedLevel = v; }
  bool IsBonus() const { return _isBonus; }
  void SetIsBonus(bool v) { _isBonus = v; }
  core::BonusLevelType BonusLevelType() const { return _bonusLevelType; }
  void SetBonusLevelType(core::BonusLevelType v) { _bonusLevelType = v; }
  // A truck bonus level, where 80 % of the footprint is enough.
  bool IsTruckBonus() const { return _isBonus && _bonusLevelType == core::BonusLevelType::Truck; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSample(float fraction);
  void SetTarget(int index);

  platform::Ref<platform::Component> _playerCar;
  std::function<float()> _forwardSpeed;
  float _successThreshold = 0.85f;
  float _successDuration = 15;
  int _targetParkSpotIndex = 0;
  platform::Ref<ParkSpot> _targetParkSpot;
  bool _isCompleted = false;
  core::Subscription _d1;
  platform::Ref<platform::GameObject> _startPoint;
  std::vector<platform::Ref<ParkSpot>> _parkSpots;
  std::shared_ptr<const LevelTemplate> _sourceTemplate;
  int _currentStageIndex = -1;
  bool _isRestartedLevel = false;
  gameplay::NpcLocation _npcLocation = gameplay::NpcLocation::Front;
  bool _isBonus = false;
  core::BonusLevelType _bonusLevelType = core::BonusLevelType::Vip;
  gameplay::TruckCam _truckCam = gameplay::TruckCam::Forward;
  int successTimer = 0;
};

}  // namespace gameplay
