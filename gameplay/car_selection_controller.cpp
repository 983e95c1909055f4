#include "gameplay/car_selection_controller.h"

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/car_template.h"
#include "gameplay/collision_emitter.h"
#include "gameplay/deformable_car.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh.h"

namespace gameplay {

void CarSelectionController::SetParkingPercentageController(ParkingPercentageController* p) {
  _parkingPercentageController = p;
}

platform::Transform& CarSelectionController::ActiveCarParent() const {
  platform::GameObject* parent = _activeCarParent.Get();
  // This also covers a parent that was set but has since been destroyed.
  return parent ? parent->GetTransform() : GetTransform();
}

void CarSelectionController::SetCarLayers(uint32_t trafficCone, uint32_t ground, uint32_t pavement) {
  _trafficConeLayer = trafficCone;
  _groundLayer = ground;
  _pavementLayer = pavement;
}

DeformableCar* CarSelectionController::ActiveCar() const {
  // An existing game manager decides alone: if it has no car, the result is null even when
  // _ownActiveCar is set.
  if (core::GameManager* gm = core::GameManager::Instance()) return gm->CurrentCarInstance().Get();
  return _ownActiveCar.Get();
}

void CarSelectionController::SetActiveCar(DeformableCar* car) {
  if (core::GameManager* gm = core::GameManager::Instance()) gm->SetCurrentCarInstance(car);
  _ownActiveCar = car;
}

void CarSelectionController::AddCarriedObject(platform::GameObject& object) {
  for (const auto& r : _carried)
    if (r.Get() == &object) return;
  _carried.emplace_back(object);
}

void CarSelectionController::ReleaseCarried(const DeformableCar& old) {
  const platform::Transform& oldRoot = old.GetTransform();
  for (const auto& r : _carried) {
    platform::GameObject* o = r.Get();
    // Only objects under the old car are moved. They stay registered, so the next swap rescues
    // them again.
    if (o && o->GetTransform().IsChildOf(oldRoot)) o->GetTransform().SetParent(&ActiveCarParent(), true);
  }
}

DeformableCar& CarSelectionController::SelectCar(const std::shared_ptr<const CarTemplate>& carTemplate,
                                                 const std::string& id) {
  // The previous instance may already be gone with its level: the reference
  // says so, and then there is nothing to undo.
  if (DeformableCar* old = ActiveCar()) {
    old->DisposeEvents();
    // This has to come before the Destroy below, or the carried objects would go down with the old
    // car.
    ReleaseCarried(*old);
    // Its trailer hangs beside it, not under it: it goes too, and at once
    // stops being a body on the car layer.
    if (platform::GameObject* part = old->HingedPart(); part && !part->IsPendingDestroy()) {
      part->SetActive(false);
      platform::Engine::Current().Destroy(*part);
    }
    if (!old->Object().IsPendingDestroy()) platform::Engine::Current().Destroy(old->Object());
  }
  DeformableCar* made = nullptr;
  carTemplate->Instantiate(&ActiveCarParent(), [&](CarParts& parts) {
    // The pointer is filled inside the callback and dereferenced right after Instantiate, which
    // therefore has to run the callback before it returns.
    made = &parts.root->AddComponent<DeformableCar>();
    made->SetParts(parts);
    made->SetSourceTemplate(carTemplate);
    made->SetCarConfig(_carConfig);
    made->SetLayers(_trafficConeLayer, _groundLayer, _pavementLayer);
    parts.root->AddComponent<CollisionEmitter>();
  });
  DeformableCar& car = *made;
  // Registered before Init, so that ActiveCar already gives the new car to code that runs from
  // here on.
  SetActiveCar(&car);
  car.Init(id);
  car.SetCarSelectionController(this);
  if (ParkingPercentageController* parking = _parkingPercentageController.Get()) {
    // The bounds are calculated from the new car's mesh, so the mesh is handed over first.
    parking->SetCarMesh(car.GetComponentInChildren<platform::SkinnedMeshRenderer>(true));
    parking->CalculateBounds();
  }
  // Handlers such as those of CameraManager and CarLightsController read the car's transform and
  // parts, so it is announced only when fully set up.
  core::MessageBus::Publish(core::OnCarSelected(&car));
  return car;
}

}  // namespace gameplay
