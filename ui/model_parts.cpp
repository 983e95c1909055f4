/*
 * Creates child objects under a parent for models built in code. Both helpers place the child in
 * the parent's local space and return it, so that further parts can be hung from it.
 */
#include "ui/model_parts.h"

#include "platform/engine/engine.h"

namespace ui::model {

platform::GameObject& Part(platform::GameObject& parent, const std::string& name, platform::MeshShape shape,
                           platform::Vec3 size, platform::Color colour, platform::Vec3 position,
                           platform::Vec3 euler) {
  platform::GameObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalEulerAngles(euler);
  auto& r = o.AddComponent<platform::MeshRenderer>();
  r.SetShape(shape);
  // The size goes to the renderer and the transform's scale is left alone, so children of this
  // part are not stretched with it.
  r.SetSize(size);
  r.SetColor(colour);
  return o;
}

// Has no renderer: it only gives its children a point to turn or move about.
platform::GameObject& Empty(platform::GameObject& parent, const std::string& name, platform::Vec3 position) {
  platform::GameObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  return o;
}

}  // namespace ui::model
