#pragma once
// Ten times a second, measures how much of the car's footprint stands on the
// park spot being sought: a grid of rays cast straight down through a rectangle
// the size of the car, published as OnCarParking.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/timer.h"

namespace platform {
class SkinnedMeshRenderer;
}

namespace gameplay {

class Level;

class ParkingPercentageController : public platform::Component {
 public:
  static constexpr float kRayHeight = 20;  // rays start this far above the grid and reach it
  static constexpr float kPassInterval = 0.1f;
  static constexpr float kStartDelay = 1;

  // The id of the car being driven ("Limo" and "Truck" on bonus levels);
  // wired once by the game flow. Unset counts as an ordinary car.
  static void SetCurrentCarIdSource(std::function<std::string()> source);
  static void ResetCurrentCarIdSource();
  // Whether a ray from origin along direction, within length, hits a collider
  // on the mask's layers. The physics world answers by default; tests and
  // benchmarks may put their own.
  using RayCast =
      std::function<bool(platform::Vec3 origin, platform::Vec3 direction, float length, uint32_t mask)>;
  static void SetRayCast(RayCast cast);
  static void ResetRayCast();

  uint32_t ParkSpotLayerMask() const { return _parkSpotLayerMask; }
  void SetParkSpotLayerMask(uint32_t mask) { _parkSpotLayerMask = mask; }
  int Resolution() const { return _resolution; }
  // Below 1 is taken as 1: the fraction needs at least one ray. Level files
  // with such a value are rejected when they are loaded.
  void SetResolution(int rays) { _resolution = rays < 1 ? 1 : rays; }
  bool DebugMode() const { return _debugMode; }
  void SetDebugMode(bool on) { _debugMode = on; }

  platform::SkinnedMeshRenderer* CarMesh() const { return _carMesh.Get(); }
  void SetCarMesh(platform::SkinnedMeshRenderer* mesh);
  // The footprint from CarMesh's own bounds (bonus cars adjusted).
  void CalculateBounds();
  float CarWidth() const { return _carWidth; }
  float CarLength() const { return _carLength; }
  float ParkingPercentage() const { return _parkingPercentage; }
  bool IsSampling() const { return _routine.IsRunning(); }

  // Takes the car to measure and restarts the cadence with a pass at once
  // (what OnCarSelected does).
  void SelectCar(platform::Transform& car);
  // One pass: casts the rays and publishes the fraction. Nothing without a car.
  void CastRays();

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine CastRaysToParkSpot();
  void RestartRoutine();
  void StopRoutine();
  void DisposeAll();
  bool IsBonus() const;
  // The level above, looked up again only after the scene's shape changed
  // (parents and components change only with such a change).
  const Level* OwnLevel() const;
  std::string CurrentCarId() const;

  uint32_t _parkSpotLayerMask = 0;
  int _resolution = 10;
  std::vector<platform::Vec3> _rayOrigins;  // one pass's rays, kept so a pass allocates nothing
  std::vector<uint8_t> _rayHits;
  bool _debugMode = false;
  platform::Ref<platform::SkinnedMeshRenderer> _carMesh;
  float _carWidth = 0;
  float _carLength = 0;
  platform::WaitForSeconds _waitALittle{kPassInterval};
  float _parkingPercentage = 0;
  platform::Ref<platform::GameObject> _playerCar;
  platform::RoutineHandle _routine;
  bool _starting = false;
  bool _stopWhileStarting = false;
  platform::TimerHandle _d1;
  core::Subscription _d2, _d3, _d4;
  mutable const Level* _level = nullptr;
  mutable uint64_t _levelShape = 0;  // the engine's StructureVersion _level holds for (0: none)
};

}  // namespace gameplay
