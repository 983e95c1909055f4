// Building car objects from a car template.
#include "gameplay/car_template.h"

#include "platform/engine/engine.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {

using platform::GameObject;
using platform::Vec3;

namespace {

// The position is local to the parent, so a child of an unmoved group such as "Zones" or "Wheels"
// is still placed in car space. Without a position the child sits on the parent's origin.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 localPosition = {}) {
  GameObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(localPosition);
  return o;
}

// The group stays at the car's origin so the lamp positions from the file can be used unchanged.
// Lamps are numbered in file order ("BrakeLights0", "BrakeLights1"). An empty list still gives a
// group, so the caller has an object to point at.
GameObject& LightGroup(GameObject& car, const std::string& name, const std::vector<CarLightSpec>& lights) {
  GameObject& group = Child(car, name);
  for (size_t i = 0; i < lights.size(); ++i) {
    const CarLightSpec& s = lights[i];
    GameObject& o = Child(group, name + std::to_string(i), s.position);
    auto& light = o.AddComponent<platform::Light>();
    light.SetColor(s.colour);
    light.SetIntensity(s.intensity);
    light.SetRange(s.range);
    auto& lamp = o.AddComponent<platform::MeshRenderer>();
    lamp.SetShape(platform::MeshShape::Box);
    lamp.SetSize({0.25f, 0.12f, 0.04f});
    lamp.SetColor(s.colour);
    lamp.SetMaterial("lamp");
  }
  return group;
}

}  // namespace

// Shared by drivable and parked cars. Of the parts it fills only body and wheels; the callers set
// the root and add the rest.
void CarTemplate::BuildLook(GameObject& root, CarParts& parts, platform::Color bodyColour) const {
  const CarData& d = m_Data;
  GameObject& body = Child(root, "Body", d.body.offset);
  // Undoes the shrinking done in FromJson: with meshScale 100 a body 4.2 long has a mesh 0.042
  // long, and this scale brings it back to 4.2. The other parts hang on the root, not on the body,
  // so the scale does not reach them.
  body.GetTransform().SetLocalScale(Vec3::One() * d.body.meshScale);
  auto& skin = body.AddComponent<platform::SkinnedMeshRenderer>();
  skin.SetSharedMesh(m_BodyMesh);
  skin.SetColor(bodyColour);
  skin.SetMaterial("car_paint");
  parts.body = &skin;

  for (const CarPartSpec& p : d.parts) {
    auto& r = Child(root, p.name, p.offset).AddComponent<platform::MeshRenderer>();
    r.SetSize(p.size);
    r.SetColor(p.colour);
  }

  GameObject& wheels = Child(root, "Wheels");
  for (size_t i = 0; i < d.wheels.size(); ++i) {
    const WheelSpec& w = d.wheels[i];
    GameObject& o = Child(wheels, "Wheel" + std::to_string(i), w.position);
    auto& r = o.AddComponent<platform::MeshRenderer>();
    r.SetShape(platform::MeshShape::Cylinder);
    // Cylinders stand along local y; the wheel's axle is x.
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Sizes are in the cylinder's own axes, before the turn: y carries the width and ends up along
    // the axle. A radius of 0.35 gives a diameter of 0.7 on the other two.
    r.SetSize({w.radius * 2, w.width, w.radius * 2});
    r.SetColor({0.08f, 0.08f, 0.08f, 1});
    r.SetMaterial("tyre");
    // Pushed in file order, the order in which Tuning lists the vehicle's wheels, so one index
    // means the same wheel in both.
    parts.wheels.push_back(&o.GetTransform());
  }
}

// The build order matters: the look and the hinged part come first because BuildPhysics works on
// them, and the hook runs last so it finds the rigid body and vehicle in place. CarParts lives
// only during the build; a hook may copy its pointers but must not keep a reference to it.
GameObject& CarTemplate::Instantiate(platform::Transform* parent, const CarBuildHook& extend) const {
  const CarData& d = m_Data;
  return platform::Engine::Current().Instantiate(
      d.id,
      [&](GameObject& root) {
        CarParts parts;
        parts.root = &root;
        BuildLook(root, parts, d.body.colour);

        GameObject& zones = Child(root, "Zones");
        for (int i = 0; i < kCarZoneCount; ++i)
          parts.zones[size_t(i)] = &Child(zones, CarZoneName(ECarZone(i)), d.zones[size_t(i)]).GetTransform();
        parts.brakeLights = &LightGroup(root, "BrakeLights", d.brakeLights);
        parts.highlights = &LightGroup(root, "Highlights", d.highlights);
        parts.engine = &Child(root, "Engine", d.engine).GetTransform();

        GameObject& plate = Child(root, "Plate", d.plate.position);
        plate.GetTransform().SetLocalEulerAngles({0, d.plate.heading, 0});
        parts.plate = &plate.AddComponent<platform::TextLabel3D>();
        parts.plate->SetFontSize(d.plate.size);
        parts.plate->SetColor(d.plate.colour);

        if (d.hinged) {
          const HingedPartSpec& h = *d.hinged;
          // The object's origin is the centre of the part's box; BuildPhysics counts on this when
          // it converts the anchor and the wheels.
          GameObject& part = Child(root, h.name, h.offset);
          auto& r = part.AddComponent<platform::MeshRenderer>();
          r.SetSize(h.size);
          r.SetColor(h.colour);
          parts.hinged = &part;
        }
        BuildPhysics(parts);
        // The default hook is empty, and calling an empty std::function throws.
        if (extend) extend(parts);
      },
      parent);
}

// The colour replaces only the body's paint; other parts keep theirs. The collected parts are
// dropped after the build, as nothing drives this car.
GameObject& CarTemplate::InstantiateParked(platform::Transform* parent,
                                           std::optional<platform::Color> colour) const {
  return platform::Engine::Current().Instantiate(
      m_Data.id + "_parked",
      [&](GameObject& root) {
        CarParts parts;
        parts.root = &root;
        BuildLook(root, parts, colour.value_or(m_Data.body.colour));
        if (m_Data.hinged) {
          const HingedPartSpec& h = *m_Data.hinged;
          auto& r = Child(root, h.name, h.offset).AddComponent<platform::MeshRenderer>();
          r.SetSize(h.size);
          r.SetColor(h.colour);
        }
        BuildParkedPhysics(root);
      },
      parent);
}

}  // namespace gameplay
