#pragma once
// The blend brain on the main camera: after every LateUpdate (the engine's
// AfterLateUpdate stage, on scaled game time) it picks the live virtual camera,
// the enabled top-level one of highest priority (on equal priority the one
// enabled last), updates every enabled top-level virtual camera, and puts the
// live pose on its own object and the lens on its Camera. When the live
// camera changes it blends from the pose on show to the new camera with its
// default blend: an ease-in-out of the blend's time, or a cut.
// Deterministic: the result depends only on the frames and their time.
#include <vector>

#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace platform {

class Camera;

enum class CameraBlendStyle { Cut, EaseInOut };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  // seconds; 0 is a cut whatever the style

  static CameraBlendDefinition Cut() { return {CameraBlendStyle::Cut, 0}; }
  static CameraBlendDefinition EaseInOut(float seconds) {
    return seconds > 0 ? CameraBlendDefinition{CameraBlendStyle::EaseInOut, seconds} : Cut();
  }
  bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0; }
};

class CameraBrain final : public Component, public EngineSystem {
 public:
  CameraBrain() = default;
  ~CameraBrain() override;

  const CameraBlendDefinition& DefaultBlend() const { return m_DefaultBlend; }
  void SetDefaultBlend(CameraBlendDefinition blend) { m_DefaultBlend = blend; }

  // The live camera of the last update, null when none.
  VirtualCamera* ActiveVirtualCamera() const { return m_Live.Get(); }
  bool IsBlending() const { return m_BlendDuration > 0; }
  // The pose put on the main camera by the last update.
  const CameraState& Output() const { return m_Output; }

  // The engine's AfterLateUpdate stage; also callable by tests.
  void ManualUpdate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void AfterLateUpdate(float scaledDt) override;

  // Called by virtual cameras when they are enabled.
  void Register(VirtualCamera& camera);

 private:
  // A registered camera, and the same when it may be live in the scene's
  // current shape (top-level, not under a mixing camera), else null.
  struct Entry {
    Ref<VirtualCamera> ref;
    VirtualCamera* candidate = nullptr;
  };
  // What changes only with the scene's shape: drops the dead cameras, finds
  // the candidates again, and the Camera the lens goes to.
  void SeeShape(uint64_t shape);
  // A new live camera: blends to it from the pose on show, or cuts.
  void StartShowing(VirtualCamera& live);
  void Apply(const CameraState& state);

  CameraBlendDefinition m_DefaultBlend;
  std::vector<Entry> m_Cameras;  // in order of enabling
  uint64_t m_Shape = 0;          // the engine's StructureVersion the candidates and lens hold for; 0: none
  Camera* m_Lens = nullptr;
  HeadingMemo m_Headings;  // shared by the cameras updated here
  Ref<VirtualCamera> m_Live;
  CameraState m_BlendFrom;
  CameraState m_Output;
  bool m_HasOutput = false;
  float m_BlendElapsed = 0;
  float m_BlendDuration = 0;
  bool m_System = false;
};

}  // namespace platform
