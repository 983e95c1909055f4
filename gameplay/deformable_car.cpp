/*
 * Keeps the player car's dents in step between the body mesh, this run's weights, the game
 * manager's copy and the registry. The builder hands over the parts with SetParts; Init then picks
 * the starting weights, shows them and subscribes to the bus. From there messages drive
 * everything: a collision goes through OnHit to a zone and raises its weight, a claim saves, a
 * repair reloads. With mesh deformation off, only the plate handler is subscribed and the hinged
 * part detached.
 */
#include "gameplay/deformable_car.h"

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/registry.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/car_template.h"
#include "gameplay/level.h"
#include "gameplay/player_car_config.h"
#include "gameplay/steering_wheel.h"
#include "platform/engine/engine.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {

namespace {

// False too when there is no manager or no level, so Init then falls back to the stored weights.
bool IsRestartedLevel(const core::GameManager* gm) {
  const Level* level = gm ? gm->CurrentLevel() : nullptr;
  return level && level->IsRestartedLevel();
}

DeformableCar::BlendWeights ToWeights(const core::Registry::BlendWeights& stored) {
  DeformableCar::BlendWeights w{};
  // Bounded by both sizes: with five stored weights, zones 5 to 7 stay 0, and surplus entries are
  // dropped.
  for (size_t i = 0; i < w.size() && i < stored.size(); ++i) w[i] = stored[i];
  return w;
}

}  // namespace

void DeformableCar::SetParts(const CarParts& parts) {
  _carZoneTransforms.clear();
  // A missing zone still gets an empty slot, because the index in this list is the zone number and
  // the blend-shape number.
  for (platform::Transform* t : parts.zones) _carZoneTransforms.emplace_back(t ? &t->Object() : nullptr);
  _brakeLights = parts.brakeLights;
  _highlights = parts.highlights;
  _enginePositionTransform = parts.engine ? &parts.engine->Object() : nullptr;
  _plateText = parts.plate;
  _carMesh = parts.body;
  if (parts.root) {
    _vehicleController = parts.root->GetComponent<platform::VehicleController>();
    _rigidbody = parts.root->GetComponent<platform::Rigidbody>();
  }
}

void DeformableCar::SetCarSelectionController(CarSelectionController* c) { _carSelectionController = c; }

CarSelectionController* DeformableCar::GetCarSelectionController() const {
  return _carSelectionController.Get();
}

void DeformableCar::SetLayers(uint32_t trafficCone, uint32_t ground, uint32_t pavement) {
  _trafficConeLayer = trafficCone;
  _groundLayer = ground;
  _pavementLayer = pavement;
}

platform::Transform* DeformableCar::EnginePositionTransform() const {
  platform::GameObject* o = _enginePositionTransform.Get();
  return o ? &o->GetTransform() : nullptr;
}

void DeformableCar::Init(const std::string& uniqueId) {
  // Set first: the registry lookup, the comparison with the manager's copy and later saves all use
  // this id.
  m_UniqueId = uniqueId;
  // A missing setting counts as off.
  const bool deform = core::Config::Instance().GetUseMeshDeformation().value_or(false);
  if (deform) {
    // Must come before SetDeformation, which writes to this mesh and does nothing without one.
    _carMesh = GetComponentInChildren<platform::SkinnedMeshRenderer>(true);
    core::GameManager* gm = core::GameManager::Instance();
    // The copy carries a restarted level's dents over, but only for the car it
    // was taken from: another car shows its own.
    const bool useCopy = IsRestartedLevel(gm) && gm->PlayerCarBlendWeightsId == m_UniqueId;
    _carBlendWeights =
        useCopy ? gm->PlayerCarBlendWeights : ToWeights(core::Registry::GetCarBlendShape(m_UniqueId));
    SetDeformation(_carBlendWeights);
    // Makes the manager's weights and id describe this car, so that a later restart can recognise
    // them as its own.
    CopyToGameManager();
    // The handlers capture this, so the subscriptions are kept in members and DisposeEvents resets
    // them when the car is destroyed.
    _d1 = core::MessageBus::Receive<core::OnCollision>().Subscribe([this](const core::OnCollision& e) {
      if (e.Collision) OnHit(*e.Collision);
    });
    _d2 = core::MessageBus::Receive<core::OnClaimClicked>().Subscribe(
        [this](const core::OnClaimClicked&) { SaveBlends(); });
    _d3 = core::MessageBus::Receive<core::OnRestartAfterFail>().Subscribe(
        [this](const core::OnRestartAfterFail&) { OnContinue(); });
    _d4 = core::MessageBus::Receive<core::OnRepair>().Subscribe(
        [this](const core::OnRepair&) { OnRepaired(); });
  }
  _d5 = core::MessageBus::Receive<core::OnPlateTextChanged>().Subscribe(
      [this](const core::OnPlateTextChanged&) { ShowPlate(); });
  ShowPlate();
  DetachHinge();
}

void DeformableCar::DetachHinge() {
  auto* hinge = GetComponentInChildren<platform::HingeJoint>(true);
  // A hinge on the car's own object stays put; only one on a child is moved out.
  if (!hinge || &hinge->Object() == &Object()) return;
  hinge->GetTransform().SetParent(GetTransform().Parent(), true);
  // Once it is a sibling of the car, the part can no longer be found among the car's children, so
  // it is remembered here.
  _hingedPart = &hinge->Object();
}

void DeformableCar::SetDeformation(const BlendWeights& blendWeights) {
  platform::SkinnedMeshRenderer* mesh = _carMesh.Get();
  if (!mesh) return;
  for (int i = 0; i < kCarZoneCount; ++i) mesh->SetBlendShapeWeight(i, float(blendWeights[size_t(i)]));
}

void DeformableCar::CopyToGameManager() const {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm) return;
  // Weights and id are written together, since Init trusts the weights only when the id matches.
  gm->PlayerCarBlendWeights = _carBlendWeights;
  gm->PlayerCarBlendWeightsId = m_UniqueId;
}

void DeformableCar::SaveBlends() {
  // Stores the dents for good, then refreshes the manager's copy so that a restart begins from the
  // same weights.
  core::Registry::SaveCarBlendShape(m_UniqueId, _carBlendWeights);
  CopyToGameManager();
}

void DeformableCar::IncreaseDeformation(int carZone, int deformation) {
  platform::SkinnedMeshRenderer* mesh = _carMesh.Get();
  // A zone the body has no dent shape for is ignored.
  if (carZone < 0 || carZone >= kCarZoneCount || !mesh || carZone >= mesh->BlendShapeCount()) return;
  // The sum starts from the weight now on the mesh and is held to 0..100: 95 plus a dent of 10
  // gives 100, not 105.
  const int w = std::clamp(int(mesh->GetBlendShapeWeight(carZone)) + deformation, 0, 100);
  _carBlendWeights[size_t(carZone)] = w;
  mesh->SetBlendShapeWeight(carZone, float(w));
}

int DeformableCar::GetClosestCarZone(platform::Vec3 point) const {
  // Starting from the reach makes it the limit as well: a marker 3 off in x and 4 in z scores 25
  // and can win, while 6 and 8 give 100, which is not below 99. Height is ignored, and on a tie
  // the lower zone number stays.
  float best = kZoneReachSquared;
  int result = kNoCarZone;
  for (size_t i = 0; i < _carZoneTransforms.size(); ++i) {
    const platform::GameObject* marker = _carZoneTransforms[i].Get();
    if (!marker) continue;
    const platform::Vec3 t = marker->GetTransform().Position();
    const float d = (point.x - t.x) * (point.x - t.x) + (point.z - t.z) * (point.z - t.z);
    if (d < best) {
      best = d;
      result = int(i);
    }
  }
  return result;
}

void DeformableCar::OnHit(const platform::Collision& collision) {
  const int layer = collision.OtherLayer();
  // Cones and the ground never dent the car, whatever the speed.
  if (core::Extensions::Contains(_trafficConeLayer, layer) || core::Extensions::Contains(_groundLayer, layer))
    return;
  // Without a contact point there is nowhere to dent.
  if (collision.ContactCount() == 0 || !_carConfig) return;
  const float m = core::Extensions::Contains(_pavementLayer, layer) ? _carConfig->PavementMultiplier : 1.0f;
  const int zone = GetClosestCarZone(collision.GetContact(0).point);
  // The cast drops the fraction: a multiplier of 0.5, a speed factor of 1 and 5 per collision give
  // 2.5, so a dent of 2. A product under 1 leaves no mark.
  const int dent = int(m * _carConfig->GetSpeedMultiplier() * float(_carConfig->CarDeformPerCollision));
  // The zone may be kNoCarZone when no marker is in reach; the range check inside has to deal with
  // it.
  IncreaseDeformation(zone, dent);
}

void DeformableCar::OnContinue() {
  // The body looks new again; the dents of this run stay for the next save.
  if (platform::SkinnedMeshRenderer* mesh = _carMesh.Get())
    for (int i = 0; i < kCarZoneCount; ++i) mesh->SetBlendShapeWeight(i, 0);
  // The wheel is freed before the state returns to Playing, so input is already open when play
  // resumes.
  if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->SetIsInputDisabled(false);
  if (core::GameManager* gm = core::GameManager::Instance()) gm->SetGameState(core::GameState::Playing);
}

void DeformableCar::OnRepaired() {
  // Replaces this run's weights with the registry's, so unsaved dents are lost, and a repair shows
  // only if it was stored before OnRepair was published.
  _carBlendWeights = ToWeights(core::Registry::GetCarBlendShape(m_UniqueId));
  SetDeformation(_carBlendWeights);
  CopyToGameManager();
}

void DeformableCar::ShowPlate() {
  if (platform::TextLabel3D* plate = _plateText.Get()) plate->SetText(core::Registry::PlateText());
}

void DeformableCar::DisposeEvents() {
  _d1.Reset();
  _d2.Reset();
  _d3.Reset();
  _d4.Reset();
  _d5.Reset();
}

void DeformableCar::OnDestroy() { DisposeEvents(); }

}  // namespace gameplay
