#pragma once
// Visible parts of interface elements: the Graphic base (colour, pointer
// target flag), Image and RawImage. An element takes part in pointer hit tests
// through a Graphic whose RaycastTarget is set; a bare Graphic draws nothing,
// which makes it an invisible touch area.
#include <array>
#include <string>

#include "platform/engine/object.h"

namespace platform {

struct UiDrawItem;

class Graphic : public Component {
 public:
  platform::Color Color() const { return m_Color; }
  void SetColor(platform::Color c) { m_Color = c; }
  float Alpha() const { return m_Color.a; }
  void SetAlpha(float a) { m_Color.a = a; }
  bool RaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on) { m_RaycastTarget = on; }

  // Fills the kind-specific part of a draw item; false draws nothing.
  virtual bool Describe(UiDrawItem&) const { return false; }

 private:
  platform::Color m_Color = platform::Color::White();
  bool m_RaycastTarget = true;
};

enum class ImageType { Simple, Sliced, Filled, SlicedFilled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start Left or Right, vertical ones Bottom or Top; a radial
// fill starts at any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  const std::string& Sprite() const { return m_Sprite; }
  void SetSprite(std::string name) { m_Sprite = std::move(name); }
  ImageType Type() const { return m_Type; }
  void SetType(ImageType t) { m_Type = t; }
  // 0..1; values outside are clamped, NaN counts as 0.
  float FillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount);
  platform::FillMethod FillMethod() const { return m_FillMethod; }
  void SetFillMethod(platform::FillMethod m) { m_FillMethod = m; }
  platform::FillOrigin FillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(platform::FillOrigin o) { m_FillOrigin = o; }
  bool FillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool on) { m_FillClockwise = on; }
  bool PreserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool on) { m_PreserveAspect = on; }

  bool Describe(UiDrawItem& item) const override;

 private:
  std::string m_Sprite;
  ImageType m_Type = ImageType::Simple;
  float m_FillAmount = 1;
  platform::FillMethod m_FillMethod = platform::FillMethod::Horizontal;
  platform::FillOrigin m_FillOrigin = platform::FillOrigin::Left;
  bool m_FillClockwise = true;
  bool m_PreserveAspect = false;
};

// Shows a texture by name, such as a camera's render target.
class RawImage : public Graphic {
 public:
  const std::string& Texture() const { return m_Texture; }
  void SetTexture(std::string name) { m_Texture = std::move(name); }
  // Part of the texture shown, in texture fractions: x, y, width, height.
  const std::array<float, 4>& UvRect() const { return m_UvRect; }
  void SetUvRect(const std::array<float, 4>& uv) { m_UvRect = uv; }

  bool Describe(UiDrawItem& item) const override;

 private:
  std::string m_Texture;
  std::array<float, 4> m_UvRect{0, 0, 1, 1};
};

}  // namespace platform
