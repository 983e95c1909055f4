/*
 * Turns a world-space text away from the main camera, makes it rise and then destroys it. Load
 * starts a tween on the world height that ends in Clear, while Update sets the rotation each
 * frame, so the two drive separate parts of the transform.
 */
#include "ui/text_animation_3d.h"

#include "gameplay/camera_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace ui {

namespace {

platform::Camera* MainCamera() {
  const gameplay::CameraManager* cameras = gameplay::CameraManager::Instance();
  return cameras ? cameras->MainCamera.Get() : nullptr;
}

}  // namespace

void TextAnimation3D::Awake() {
  platform::Canvas* canvas = GetComponent<platform::Canvas>();
  // Woken before the cameras exist, the canvas keeps its own camera.
  if (platform::Camera* camera = MainCamera(); canvas && camera) canvas->SetWorldCamera(camera);
}

void TextAnimation3D::UpdateRotation() {
  const platform::Camera* camera = MainCamera();
  if (!camera) return;
  const platform::Vec3 away = GetTransform().Position() - camera->GetTransform().Position();
  // Standing on the camera there is no direction to face.
  if (away.SqrLength() < 1e-8f) return;
  GetTransform().SetForward(away);
}

// upMultiplier is added to the local height, not multiplied. With no parent, a text at y 2 loaded
// with 1.5 and 3 jumps to 3.5 and rises to 6.5.
void TextAnimation3D::Load(const std::string& text, float upMultiplier, float yMove) {
  if (platform::Text* label = Text.Get()) label->SetText(text);
  platform::Transform& t = GetTransform();
  t.SetLocalPosition(t.LocalPosition() + platform::Vec3{0, upMultiplier, 0});
  const float target = t.Position().y + yMove;
  // A second Load starts over: the first rise must not end this one early.
  m_Tween.Kill();
  // The tween's functions hold this Ref rather than a bare pointer, so each can check that the
  // component still exists.
  platform::Ref<TextAnimation3D> self = this;
  m_Tween = platform::Tweens::To([self] { return self ? self->GetTransform().Position().y : 0.0f; },
                                 [self](float y) {
                                   if (!self) return;
                                   // The position is read afresh at each step so that only y is
                                   // driven; changes made to x and z meanwhile are kept.
                                   platform::Vec3 p = self->GetTransform().Position();
                                   p.y = y;
                                   self->GetTransform().SetPosition(p);
                                 },
                                 target, kRiseSeconds)
                .SetLink(GetLifeToken())
                .OnComplete([self] {
                  if (TextAnimation3D* text = self.Get()) text->Clear();
                });
}

void TextAnimation3D::Clear() { Object().GetEngine().Destroy(Object()); }

}  // namespace ui
