#pragma once
// A plain camera. The virtual-camera brain moves the main one; screens switch
// the others on and off.
#include <string>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera", in
  // creation order; null when there is none.
  static Camera* Main();

  float FieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
  float NearClipPlane() const { return m_Near; }
  void SetNearClipPlane(float v) { m_Near = v; }
  float FarClipPlane() const { return m_Far; }
  void SetFarClipPlane(float v) { m_Far = v; }
  float Depth() const { return m_Depth; }
  void SetDepth(float v) { m_Depth = v; }
  // Name of the render texture drawn into; empty draws to the screen.
  const std::string& TargetTexture() const { return m_TargetTexture; }
  void SetTargetTexture(std::string name) { m_TargetTexture = std::move(name); }
  Color BackgroundColor() const { return m_Clear; }
  void SetBackgroundColor(Color c) { m_Clear = c; }

 private:
  float m_FieldOfView = 60;
  float m_Near = 0.3f;
  float m_Far = 1000;
  float m_Depth = 0;
  std::string m_TargetTexture;
  Color m_Clear{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace platform
