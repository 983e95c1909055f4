#pragma once
// Replaces the level's car instance by a new one made from a car file,
// initialises it and announces it with OnCarSelected. The current instance is
// the game manager's CurrentCarInstance, so everything reaches it.
//
// Objects that ride on the car and are reused for the next one (the rear
// mirror, the smoke and fire) are registered as carried: before an old
// instance is destroyed they are moved off it, and the OnCarSelected handlers
// put them on the new one.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace gameplay {

class CarTemplate;
class DeformableCar;
class ParkingPercentageController;
class PlayerCarConfigSO;

class CarSelectionController : public platform::Component {
 public:
  void SetParkingPercentageController(ParkingPercentageController* p);
  // Where instances are made; this component's object when unset.
  void SetActiveCarParent(platform::Transform* parent) { _activeCarParent = parent ? &parent->Object() : nullptr; }
  platform::Transform& ActiveCarParent() const;
  // Handed to every instance made.
  void SetCarConfig(std::shared_ptr<const PlayerCarConfigSO> config) { _carConfig = std::move(config); }
  void SetCarLayers(uint32_t trafficCone, uint32_t ground, uint32_t pavement);

  DeformableCar* ActiveCar() const;
  void SetActiveCar(DeformableCar* car);

  void AddCarriedObject(platform::GameObject& object);

  // Makes, initialises and announces the new instance; returns it.
  DeformableCar& SelectCar(const std::shared_ptr<const CarTemplate>& carTemplate, const std::string& id);

 private:
  void ReleaseCarried(const DeformableCar& old);

  platform::Ref<ParkingPercentageController> _parkingPercentageController;
  platform::Ref<platform::GameObject> _activeCarParent;
  std::shared_ptr<const PlayerCarConfigSO> _carConfig;
  uint32_t _trafficConeLayer = 0, _groundLayer = 0, _pavementLayer = 0;
  std::vector<platform::Ref<platform::GameObject>> _carried;
  // Stands in for the game manager's field when the scene has none (tools, tests).
  platform::Ref<DeformableCar> _ownActiveCar;
};

}  // namespace gameplay
