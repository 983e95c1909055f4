/*
 * Turns throttle, brake and steering into wheel forces on a Bullet raycast vehicle that is built
 * on the car's rigid body. The setters only store clamped inputs; PrepareVehicles reads them at
 * each physics step, after the transforms are synced and before the simulation runs. The Bullet
 * vehicle is made there too and thrown away when the body, the wheel count or the tuning changes,
 * so code outside the step has to cope with a state that has none. After a step the wheel poses
 * count as stale and are worked out again when someone reads them or the chassis is teleported.
 */
#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal.h"

namespace platform {

VehicleTuning VehicleTuning::StandardCar() {
  // With the default radius 0.35 and stiffness 60 the drop is 9.81 / 240 = 0.041, so the wheel
  // centres sit at y = 0.309.
  VehicleTuning t;
  // Each spring carries a quarter of the car and gives g / (4 x stiffness),
  // about 4 cm: hung that much low, the loaded wheels meet the ground at the
  // car's origin.
  const float x = 0.8f, y = t.wheelRadius - 9.81f / (4 * t.suspensionStiffness), front = 1.4f, rear = -1.4f;
  // The three flags after each position are steer, drive and brake. The order here is the wheel
  // index used by IsWheelGrounded and WheelPosition.
  t.wheels = {{{-x, y, front}, true, true, true},
              {{x, y, front}, true, true, true},
              {{-x, y, rear}, false, true, true},
              {{x, y, rear}, false, true, true}};
  return t;
}

namespace detail {

namespace {

// Our forward is +z and positive steering turns right, seen from above; the
// wheel axles point along -x, which makes the simulation's forward ours.
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

// Needs v.chassis set and no vehicle present; PrepareVehicles sees to both. The Bullet vehicle
// keeps pointers to the chassis body and to v.raycaster, so it must go before either of them does.
void BuildVehicle(WorldState& w, VehicleState& v) {
  const VehicleTuning& t = v.owner.Tuning();
  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = t.suspensionStiffness;
  bt.m_suspensionCompression = t.suspensionCompression;
  bt.m_suspensionDamping = t.suspensionRelaxation;
  // Bullet takes this one in centimetres: 0.25 m of travel becomes 25.
  bt.m_maxSuspensionTravelCm = t.suspensionTravel * 100.0f;
  bt.m_frictionSlip = t.frictionSlip;
  bt.m_maxSuspensionForce = t.maxSuspensionForce;
  v.raycaster.world = &w;
  v.raycaster.chassis = v.chassis;
  v.vehicle = std::make_unique<btRaycastVehicle>(bt, v.chassis->body.get(), &v.raycaster);
  // Right, up and forward are the body's x, y and z axes; PrepareVehicles relies on the same
  // forward axis when it reads basis column 2.
  v.vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelSettings& wheel : t.wheels) {
    // Bullet hangs the wheel one rest length below its connection point, so the point is raised by
    // that length to put the resting centre at wheel.position: 0.309 + 0.3 = 0.609 above the car's
    // origin. The centre of mass is taken off because the simulated body's frame sits there.
    const btVector3 connection =
        ToBt(wheel.position - v.chassis->centerOfMass) + btVector3(0, t.suspensionRestLength, 0);
    btWheelInfo& info = v.vehicle->addWheel(connection, kWheelDown, kWheelAxle, t.suspensionRestLength,
                                            t.wheelRadius, bt, wheel.steer);
    info.m_rollInfluence = t.rollInfluence;
  }
  // As an action the vehicle is updated inside stepSimulation. The world holds a plain pointer, so
  // the action has to be removed before the vehicle is freed.
  w.world.addAction(v.vehicle.get());
  v.chassis->neverSleep = true;
  if (!v.chassis->kinematic) v.chassis->body->forceActivationState(DISABLE_DEACTIVATION);
  // Springs start at rest length and the wheel poses are worked out at once, so WheelPosition has
  // something valid to read before the first step.
  v.vehicle->resetSuspension();
  for (int i = 0; i < v.vehicle->getNumWheels(); ++i) v.vehicle->updateWheelTransform(i, false);
}

// The state stays in the world's vehicle list, so the next PrepareVehicles can build it again.
// Works on a state with no vehicle or no chassis as well.
void DropVehicle(WorldState& w, VehicleState& v) {
  if (v.vehicle) w.world.removeAction(v.vehicle.get());
  v.vehicle.reset();
  v.wheelsStale = false;
  if (v.chassis) {
    v.chassis->neverSleep = false;
    // Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to
    // be forced for the body to be able to sleep again.
    if (!v.chassis->kinematic) v.chassis->body->forceActivationState(ACTIVE_TAG);
  }
  v.chassis = nullptr;
}

}  // namespace

// The world's list holds plain pointers, so a state that dies while still listed takes itself off.
VehicleState::~VehicleState() {
  if (InWorld()) world->RemoveVehicle(*this);
}

// Called by Bullet once per wheel ray during the step; a null return means the wheel has no
// ground. The chassis is left out because the rays start within the car and would otherwise hit
// its own shapes. The fraction runs from 0 at `from` to 1 at `to`.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WorldState::RayFilter filter;
  filter.mask = mask;
  filter.triggers = false;
  filter.ignoreBody = chassis;
  filter.exactShapes = false;
  btVector3 point, normal;
  btScalar fraction = 1;
  const btCollisionObject* hit = world->CastRay(from, to, filter, nullptr, &point, &normal, &fraction);
  if (!hit) return nullptr;
  result.m_hitPointInWorld = point;
  result.m_hitNormalInWorld = normal;
  result.m_distFraction = fraction;
  return const_cast<btCollisionObject*>(hit);
}

void WorldState::PrepareVehicles(float dt) {
  for (VehicleState* v : vehicles) {
    VehicleController& car = v->owner;
    BodyState* chassis = BodyOf(car.Object());
    // DropVehicle still needs the old chassis to clear its flags, so the new pointer is stored
    // only afterwards. The wheel count must match because the loops below index the tuning's
    // wheels by the vehicle's.
    if (chassis != v->chassis ||
        (v->vehicle && v->vehicle->getNumWheels() != int(car.m_Tuning.wheels.size())))
      DropVehicle(*this, *v);
    v->chassis = chassis;
    // A car without a body stays listed and is built in the first step that finds one.
    if (!chassis) continue;
    if (!v->vehicle) BuildVehicle(*this, *v);
    btRaycastVehicle& rv = *v->vehicle;
    const VehicleTuning& t = car.m_Tuning;
    // Read afresh each step, so changes of layer or layer matrix take effect without a rebuild. A
    // ground mask of 0b0110 and a matrix row of 0b0011 leave only layer 1.
    v->raycaster.mask = t.groundLayerMask & layerMatrix[car.Object().Layer() & 31];
    // TeleportBody raises this flag and it is used up here, so one teleport resets the springs
    // once.
    if (chassis->teleported) {
      rv.resetSuspension();
      chassis->teleported = false;
    }

    int driven = 0, braked = 0, grounded = 0;
    for (int i = 0; i < rv.getNumWheels(); ++i) {
      driven += t.wheels[size_t(i)].drive;
      braked += t.wheels[size_t(i)].brake;
      // This is the contact found by the previous step; a freshly built vehicle counts no grounded
      // wheel yet.
      grounded += rv.getWheelInfo(i).m_raycastInfo.m_isInContact;
    }
    const float drive = car.m_Throttle * car.m_MaxDriveForce;
    // Bullet's brake is an impulse per step, not a force: half brake with 24000 N and a dt of 0.02
    // gives 240 N s, or 60 for each of four braked wheels.
    const float brakeImpulse = car.m_Brake * t.brakeForce * dt;
    const float steer = car.m_Steer * t.maxSteerAngle * kDeg2Rad;
    car.m_AppliedDriveForce = driven > 0 ? drive : 0;
    // The totals are shared out evenly, so 2000 N over four driven wheels is 500 N each. Neither
    // division can be by zero, since a wheel with the flag was itself counted above.
    for (int i = 0; i < rv.getNumWheels(); ++i) {
      const WheelSettings& w = t.wheels[size_t(i)];
      rv.setSteeringValue(w.steer ? steer : 0, i);
      rv.applyEngineForce(w.drive ? drive / float(driven) : 0, i);
      rv.setBrake(w.brake ? brakeImpulse / float(braked) : 0, i);
    }
    // Driven wheels do not brake in the simulation: brake the body along its
    // forward axis instead, never past standstill.
    if (drive != 0 && brakeImpulse > 0 && grounded > 0 && braked > 0 && !chassis->kinematic) {
      btRigidBody& body = *chassis->body;
      const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
      const float along = body.getLinearVelocity().dot(forward);
      const float share = float(grounded) / float(rv.getNumWheels());
      // The second term is the impulse that stops the car exactly. With 480 N s of braking on a
      // grounded 1000 kg car, 2 m/s drops by 0.48, while at 0.3 m/s the impulse is cut to 300 and
      // the car stands still instead of reversing.
      const float impulse = std::min(brakeImpulse * share, chassis->mass * std::fabs(along));
      if (impulse > 0) body.applyCentralImpulse(forward * (along > 0 ? -impulse : impulse));
    }
  }
}

void WorldState::AfterStepVehicles() {
  // The next step works the wheel poses out again before it reads them, so
  // between steps they are only needed when read or before the chassis moves.
  for (VehicleState* v : vehicles)
    if (v->vehicle) v->wheelsStale = true;
}

void WorldState::RefreshWheels(VehicleState& v) {
  if (!v.wheelsStale) return;
  v.wheelsStale = false;
  if (!v.vehicle) return;
  // Wheel poses follow the moved body; refreshing them forgets the ground
  // contact of the step, which is kept.
  for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
    btWheelInfo::RaycastInfo& ray = v.vehicle->getWheelInfo(i).m_raycastInfo;
    // IsWheelGrounded and the grounded count in PrepareVehicles both read this flag after a
    // refresh.
    const bool contact = ray.m_isInContact;
    v.vehicle->updateWheelTransform(i, false);
    ray.m_isInContact = contact;
  }
}

// TeleportBody calls this before it changes the pose; afterwards stale wheels would be worked out
// from the new place.
void WorldState::RefreshWheelsOf(const BodyState& chassis) {
  for (VehicleState* v : vehicles)
    if (v->chassis == &chassis) RefreshWheels(*v);
}

}  // namespace detail

VehicleController::VehicleController()
    : m_Tuning(VehicleTuning::StandardCar()), m_State(std::make_unique<detail::VehicleState>(*this)) {
  m_MaxDriveForce = m_Tuning.maxDriveForce;
}

VehicleController::~VehicleController() = default;

// Only lists the car; the vehicle itself waits for the next step, so the Rigidbody may be added
// later than this component.
void VehicleController::OnEnable() {
  if (!m_State->InWorld()) detail::WorldOf(*this).AddVehicle(*m_State);
}

void VehicleController::OnDisable() {
  // The world may have let go of the car already, for instance in OnObjectDestroying, hence the
  // check.
  if (m_State->InWorld()) m_State->world->RemoveVehicle(*m_State);
}

void VehicleController::SetThrottle(float throttle) { m_Throttle = std::clamp(throttle, -1.0f, 1.0f); }
void VehicleController::SetBrake(float brake) { m_Brake = std::clamp(brake, 0.0f, 1.0f); }
void VehicleController::SetSteer(float steer) { m_Steer = std::clamp(steer, -1.0f, 1.0f); }
// A negative force becomes 0; driving backwards is done with a negative throttle.
void VehicleController::SetMaxDriveForce(float force) { m_MaxDriveForce = std::max(force, 0.0f); }

// Replaces any limit set earlier through SetMaxDriveForce. The vehicle is dropped explicitly
// because PrepareVehicles compares only the wheel count and would miss, say, a new radius.
void VehicleController::SetTuning(VehicleTuning tuning) {
  m_Tuning = std::move(tuning);
  m_MaxDriveForce = m_Tuning.maxDriveForce;
  if (m_State->InWorld()) detail::DropVehicle(*m_State->world, *m_State);  // rebuilt at the next step
}

Vec3 VehicleController::Forward() const { return GetTransform().Forward(); }

// Negative while the car rolls backwards, and 0 when its object has no Rigidbody.
float VehicleController::ForwardSpeed() const {
  const Rigidbody* body = GetComponent<Rigidbody>();
  return body ? Dot(body->Velocity(), Forward()) : 0.0f;
}

int VehicleController::WheelCount() const { return int(m_Tuning.wheels.size()); }

bool VehicleController::IsWheelGrounded(int wheel) const {
  const auto& v = m_State->vehicle;
  // Checked against the built vehicle, not the tuning, so the answer is false between SetTuning
  // and the next step.
  if (!v || wheel < 0 || wheel >= v->getNumWheels()) return false;
  return v->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

// Falls back in stages: the simulated pose if the vehicle is built, else the tuning's rest
// position carried by the object's transform, else the object's own position for an index out of
// range.
Vec3 VehicleController::WheelPosition(int wheel) const {
  if (m_State->InWorld()) m_State->world->RefreshWheels(*m_State);
  const auto& v = m_State->vehicle;
  if (v && wheel >= 0 && wheel < v->getNumWheels())
    return detail::FromBt(v->getWheelInfo(wheel).m_worldTransform.getOrigin());
  if (wheel >= 0 && wheel < WheelCount())
    return GetTransform().TransformPoint(m_Tuning.wheels[size_t(wheel)].position);
  return GetTransform().Position();
}

}  // namespace platform
