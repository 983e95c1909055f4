#pragma once
// The pieces the built-in models are made of (characters, the chest, the
// shop's wheels and knobs): a shaped, coloured part or an empty pivot under a
// parent.
#include <string>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/render/mesh.h"

namespace ui::model {

platform::GameObject& Part(platform::GameObject& parent, const std::string& name, platform::MeshShape shape,
                           platform::Vec3 size, platform::Color colour, platform::Vec3 position = {},
                           platform::Vec3 euler = {});
platform::GameObject& Empty(platform::GameObject& parent, const std::string& name,
                            platform::Vec3 position = {});

}  // namespace ui::model
