#pragma once
// A model the shop can copy onto its preview stage: a builder that makes the
// model under a parent, and the scale the model has as a template (a copy
// takes it as its local scale).
#include <functional>
#include <utility>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace ui {

class ShopModelTemplate {
 public:
  using Builder = std::function<platform::GameObject&(platform::Transform* parent)>;

  explicit ShopModelTemplate(Builder build, platform::Vec3 worldScale = {1, 1, 1})
      : m_Build(std::move(build)), m_WorldScale(worldScale) {}

  platform::Vec3 WorldScale() const { return m_WorldScale; }
  platform::GameObject& Instantiate(platform::Transform* parent) const { return m_Build(parent); }

 private:
  Builder m_Build;
  platform::Vec3 m_WorldScale;
};

}  // namespace ui
