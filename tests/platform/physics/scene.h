/*
 * Gives the physics tests an engine with its physics world, builders for the usual objects, and a
 * component that records contact messages as text. The builders set layer, position and colliders
 * inside the Instantiate callback and return the finished object. Tests then move time on with Run
 * and look at the world, the objects or the log.
 */
#pragma once
// Small physics scenes for the physics tests.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/queries.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"

namespace platform::testing {

// Layer numbers, not masks: a query needs 1u << kGround, which is 256.
inline constexpr int kGround = 8;
inline constexpr int kCar = 9;

// Writes "Phase:Other" for every physics message its object receives.
class ContactLog : public Component {
 public:
  // Keeps a reference, so the vector must outlive the component. Several objects can write to one
  // vector, which then shows the order of messages between them.
  explicit ContactLog(std::vector<std::string>& log) : m_Log(log) {}
  void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
  void OnCollisionStay(const Collision& c) override {
    if (m_LogStay) Note("Stay", c);
  }
  void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
  void OnTriggerEnter(Collider& other) override {
    m_Log.push_back(Tag() + "TriggerEnter:" + other.Object().Name());
  }
  void OnTriggerExit(Collider& other) override {
    m_Log.push_back(Tag() + "TriggerExit:" + other.Object().Name());
  }

  // When false, the Stay lines are left out; enters and exits are still logged.
  bool m_LogStay = true;
  std::vector<Collision> m_Enters;  // payloads of the enters

 private:
  // Puts the receiver first, so a full entry reads "ball.Enter:ground".
  std::string Tag() const { return Object().Name() + "."; }
  void Note(const char* phase, const Collision& c) {
    if (std::string(phase) == "Enter") m_Enters.push_back(c);
    m_Log.push_back(Tag() + phase + ":" + c.OtherObject().Name());
  }
  std::vector<std::string>& m_Log;
};

struct PhysicsScene {
  Engine engine;
  // Must stay below engine: members are initialised in order of declaration, and this one refers
  // into it.
  PhysicsWorld& world = engine.Physics();

  GameObject& StaticBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                        bool trigger = false) {
    return engine.Instantiate(name, [&](GameObject& o) {
      o.SetLayer(layer);
      o.GetTransform().SetPosition(position);
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize(size);
      box.SetIsTrigger(trigger);
    });
  }

  // Centred half a metre down with a thickness of 1, which puts the top at y = 0. It reaches 200 m
  // from the origin along x and z.
  GameObject& Ground(int layer = kGround) { return StaticBox("ground", {0, -0.5f, 0}, {400, 1, 400}, layer); }

  GameObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f, int layer = 0,
                   float mass = 1) {
    return engine.Instantiate(name, [&](GameObject& o) {
      o.SetLayer(layer);
      o.GetTransform().SetPosition(position);
      o.AddComponent<Rigidbody>().SetMass(mass);
      o.AddComponent<SphereCollider>().SetRadius(radius);
    });
  }

  // A car of about 2 x 4.5 m and 1200 kg with its origin on the ground.
  GameObject& Car(Vec3 position = {}) {
    return engine.Instantiate("car", [&](GameObject& o) {
      o.SetLayer(kCar);
      o.GetTransform().SetPosition(position);
      auto& body = o.AddComponent<Rigidbody>();
      body.SetMass(1200);
      body.SetCenterOfMass({0, 0.5f, 0});
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize({1.8f, 0.8f, 4.4f});
      // The box covers y 0.4 to 1.2, so the chassis does not touch the ground while the car's
      // origin is on it.
      box.SetCenter({0, 0.8f, 0});
      o.AddComponent<VehicleController>();
    });
  }

  void Run(int frames) { engine.RunFrames(frames); }
};

}  // namespace platform::testing
