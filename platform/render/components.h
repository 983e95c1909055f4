/*
 * Holds presentation state as plain fields that gameplay writes and a drawer reads. Setters store
 * values as given, without clamping or notifying anyone, so a reader has to poll and sees exactly
 * what was written. The one piece of behaviour is the particle system starting itself in Awake.
 */
#pragma once
// Presentation components that gameplay sets and the desktop front end draws:
// sprites, 3D text, particle effects, lights. Data only.
#include <string>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  const std::string& Sprite() const { return m_Sprite; }
  void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
  // Lies in the object's local x-z plane, x by z units.
  Vec2 Size() const { return m_Size; }
  // The Vec2's second component runs along local z, not y, because the sprite lies flat.
  void SetSize(Vec2 size) { m_Size = size; }

 private:
  Color m_Color = Color::White();
  std::string m_Sprite;
  Vec2 m_Size{1, 1};
};

class TextLabel3D : public Component {
 public:
  const std::string& Text() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }
  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  float FontSize() const { return m_Size; }
  void SetFontSize(float size) { m_Size = size; }

 private:
  std::string m_Text;
  Color m_Color = Color::Black();
  float m_Size = 1;
};

// Playing is only a flag here: no time passes in this class, so IsPlaying stays true until Stop is
// called, however short the effect looks.
class ParticleSystem : public Component {
 public:
  void Play() { m_Playing = true; }
  void Stop() { m_Playing = false; }
  bool IsPlaying() const { return m_Playing; }
  bool PlayOnAwake() const { return m_PlayOnAwake; }
  // Only Awake reads this, so setting it afterwards does not start the effect; Play does.
  void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }

  float EmissionRateOverTime() const { return m_EmissionRate; }
  void SetEmissionRateOverTime(float perSecond) { m_EmissionRate = perSecond; }
  float ShapeAngle() const { return m_ShapeAngle; }
  void SetShapeAngle(float degrees) { m_ShapeAngle = degrees; }
  float StartLifetimeMultiplier() const { return m_LifetimeMultiplier; }
  void SetStartLifetimeMultiplier(float m) { m_LifetimeMultiplier = m; }
  Color StartColor() const { return m_StartColor; }
  void SetStartColor(Color c) { m_StartColor = c; }

  // Only ever turns the flag on, so a Play made before Awake survives when play-on-awake is false.
  void Awake() override {
    if (m_PlayOnAwake) m_Playing = true;
  }

 private:
  bool m_Playing = false;
  bool m_PlayOnAwake = false;
  float m_EmissionRate = 10;
  float m_ShapeAngle = 25;
  float m_LifetimeMultiplier = 1;
  Color m_StartColor = Color::White();
};

enum class LightType { Point, Spot, Directional };

// Range and intensity are kept whatever the type is, so switching the type and back loses no
// settings.
class Light : public Component {
 public:
  LightType Type() const { return m_Type; }
  void SetType(LightType t) { m_Type = t; }
  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  float Intensity() const { return m_Intensity; }
  void SetIntensity(float v) { m_Intensity = v; }
  float Range() const { return m_Range; }
  void SetRange(float v) { m_Range = v; }

 private:
  LightType m_Type = LightType::Point;
  Color m_Color = Color::White();
  float m_Intensity = 1;
  float m_Range = 10;
};

}  // namespace platform
