// The physical side of a car: rigid body, colliders, vehicle, hinge.
#include <algorithm>

#include "gameplay/car_template.h"
#include "gameplay/level_layers.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"

namespace gameplay {

namespace {

// The hinged part's wheels: they roll freely on the car's suspension.
platform::VehicleTuning PartTuning(const HingedPartSpec& h, const platform::VehicleTuning& car) {
  // Starting from a copy gives the part the car's wheel radius, suspension and friction; only what
  // must differ is changed below.
  platform::VehicleTuning t = car;
  t.wheels.clear();
  // From car space to the part's own space: a wheel at z -4 on a part centred at z -3 lands at -1.
  for (const platform::Vec3& w : h.wheels) t.wheels.push_back({w - h.offset, false, false, false});
  t.maxDriveForce = 0;
  t.brakeForce = 0;
  return t;
}

platform::VehicleTuning Tuning(const CarData& d) {
  platform::VehicleTuning t;
  float radius = 0;
  for (const WheelSpec& w : d.wheels) {
    t.wheels.push_back({w.position, w.steer, w.drive, true});
    radius = std::max(radius, w.radius);  // the vehicle takes one radius for all wheels
  }
  // With radii 0.35 and 0.5 the vehicle rolls on 0.5 everywhere, while each drawn wheel keeps its
  // own size.
  t.wheelRadius = radius;
  t.suspensionRestLength = d.suspension.restLength;
  t.suspensionTravel = d.suspension.travel;
  t.suspensionStiffness = d.suspension.stiffness;
  t.suspensionCompression = d.suspension.compression;
  // The file's "damping" acts while the spring extends, hence relaxation here; its "compression"
  // covers the other direction.
  t.suspensionRelaxation = d.suspension.damping;
  t.frictionSlip = d.vehicle.frictionSlip;
  t.rollInfluence = d.vehicle.rollInfluence;
  t.maxSteerAngle = d.vehicle.maxSteerAngle;
  t.brakeForce = d.vehicle.maxBrakeForce;
  t.maxDriveForce = d.vehicle.maxDriveForce;
  return t;
}

// The box goes on the unscaled root, so it takes the full body size and offset; meshScale must not
// enter here.
void BodyCollider(platform::GameObject& root, const CarData& d) {
  auto& box = root.AddComponent<platform::BoxCollider>();
  box.SetSize(d.body.size);
  box.SetCenter(d.body.offset);
}

}  // namespace

// Needs parts.root and, for a car with a hinged part, parts.hinged already set. The car's rigid
// body is made before the hinge that connects to it.
void CarTemplate::BuildPhysics(CarParts& parts) const {
  const CarData& d = m_Data;
  platform::GameObject& root = *parts.root;
  root.SetLayer(LevelLayers::Car);
  auto& body = root.AddComponent<platform::Rigidbody>();
  body.SetMass(d.mass);
  BodyCollider(root, d);
  const platform::VehicleTuning tuning = Tuning(d);
  root.AddComponent<platform::VehicleController>().SetTuning(tuning);

  if (parts.hinged && d.hinged) {
    const HingedPartSpec& h = *d.hinged;
    platform::GameObject& part = *parts.hinged;
    part.SetLayer(LevelLayers::Car);
    part.AddComponent<platform::Rigidbody>().SetMass(h.mass);
    part.AddComponent<platform::BoxCollider>().SetSize(h.size);
    auto& hinge = part.AddComponent<platform::HingeJoint>();
    hinge.SetConnectedBody(&body);
    // The part is not rotated when built, so subtracting its centre is enough: an anchor at z -2
    // and a centre at z -3.5 give 1.5, ahead of the part's middle.
    hinge.SetAnchor(h.anchor - h.offset);  // the part's own space
    hinge.SetAxis(h.axis);
    // Without wheels of its own the part gets no vehicle and is held by the hinge alone.
    if (!h.wheels.empty()) part.AddComponent<platform::VehicleController>().SetTuning(PartTuning(h, tuning));
  }
}

// No Rigidbody is added, which keeps the car static. A hinged part has no collider of its own
// here, so its box goes on the root too, with the car-space offset as its centre.
void CarTemplate::BuildParkedPhysics(platform::GameObject& root) const {
  root.SetLayer(LevelLayers::Wall);
  BodyCollider(root, m_Data);
  if (m_Data.hinged) {
    auto& box = root.AddComponent<platform::BoxCollider>();
    box.SetSize(m_Data.hinged->size);
    box.SetCenter(m_Data.hinged->offset);
  }
}

}  // namespace gameplay
