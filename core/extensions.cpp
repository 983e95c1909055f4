#include "core/extensions.h"

#include <fmt/format.h>

#include "platform/engine/object.h"

namespace core {

void Extensions::SetLayerRecursively(platform::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (platform::Transform* child : object.GetTransform().Children())
    SetLayerRecursively(child->Object(), layer);
}

std::string Extensions::ToString2(const platform::Vec3& v) {
  // fmt ignores the locale unless asked, so the separator is always a point.
  return fmt::format("{:.4f} -{:.4f} - {:.4f}", v.x, v.y, v.z);
}

}  // namespace core
