#pragma once
// The car instance in play: its dents (eight blend-shape weights of the body,
// one per zone, raised by collisions near the zone, stored per car id when the
// level's reward is claimed), the licence plate, and the parts other code
// drives (vehicle, rigid body, lights, engine point).
//
// Dents live in four places: the mesh (what is seen), _carBlendWeights (this
// run), the game manager's copy (as at the last init, save or repair, with
// the car id it belongs to) and the stored weights per car id.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/message_bus.h"
#include "gameplay/car_zone.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {
class Rigidbody;
class SkinnedMeshRenderer;
class TextLabel3D;
class VehicleController;
class Collision;
}  // namespace platform

namespace gameplay {

class CarSelectionController;
class CarTemplate;
class PlayerCarConfigSO;
struct CarParts;

class DeformableCar : public platform::Component {
 public:
  using BlendWeights = std::array<int, kCarZoneCount>;
  // Squared horizontal distance under which a contact can dent a zone.
  static constexpr float kZoneReachSquared = 99;

  // Takes the parts the car builder made (inside the build, before waking).
  void SetParts(const CarParts& parts);
  void SetSourceTemplate(std::shared_ptr<const CarTemplate> t) { _sourceTemplate = std::move(t); }
  // The car file this instance was made from.
  const std::shared_ptr<const CarTemplate>& SourceTemplate() const { return _sourceTemplate; }
  void SetCarConfig(std::shared_ptr<const PlayerCarConfigSO> config) { _carConfig = std::move(config); }
  void SetLayers(uint32_t trafficCone, uint32_t ground, uint32_t pavement);

  platform::VehicleController* VehicleController() const { return _vehicleController.Get(); }
  platform::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  platform::GameObject* BrakeLights() const { return _brakeLights.Get(); }
  platform::GameObject* Highlights() const { return _highlights.Get(); }
  platform::Transform* EnginePositionTransform() const;
  platform::TextLabel3D* PlateText() const { return _plateText.Get(); }
  CarSelectionController* GetCarSelectionController() const;
  void SetCarSelectionController(CarSelectionController* c);
  const std::string& UniqueId() const { return m_UniqueId; }
  const BlendWeights& CarBlendWeights() const { return _carBlendWeights; }
  platform::SkinnedMeshRenderer* CarMesh() const { return _carMesh.Get(); }

  void Init(const std::string& uniqueId);
  // Blend shapes 0..7 take the weights.
  void SetDeformation(const BlendWeights& blendWeights);
  void SaveBlends();
  void IncreaseDeformation(int carZone, int deformation);
  // The zone whose marker is nearest in the horizontal plane, or kNoCarZone.
  int GetClosestCarZone(platform::Vec3 point) const;
  void DisposeEvents();

  void OnDestroy() override;

  // The hinged part (a trailer) once it hangs beside the car; it goes with it.
  platform::GameObject* HingedPart() const { return _hingedPart.Get(); }

 private:
  void OnHit(const platform::Collision& collision);
  void OnContinue();
  void OnRepaired();
  void ShowPlate();
  void CopyToGameManager() const;
  void DetachHinge();

  std::shared_ptr<const PlayerCarConfigSO> _carConfig;
  uint32_t _trafficConeLayer = 0;
  uint32_t _groundLayer = 0;
  uint32_t _pavementLayer = 0;
  std::vector<platform::Ref<platform::GameObject>> _carZoneTransforms;
  platform::Ref<platform::GameObject> _brakeLights;
  platform::Ref<platform::GameObject> _highlights;
  platform::Ref<platform::VehicleController> _vehicleController;
  platform::Ref<platform::Rigidbody> _rigidbody;
  platform::Ref<platform::GameObject> _enginePositionTransform;
  platform::Ref<platform::TextLabel3D> _plateText;
  platform::Ref<CarSelectionController> _carSelectionController;
  platform::Ref<platform::SkinnedMeshRenderer> _carMesh;
  platform::Ref<platform::GameObject> _hingedPart;
  BlendWeights _carBlendWeights{};
  core::Subscription _d1, _d2, _d3, _d4, _d5;
  std::string m_UniqueId;
  std::shared_ptr<const CarTemplate> _sourceTemplate;
};

}  // namespace gameplay
