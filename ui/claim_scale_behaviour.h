#pragma once
// The level reward of the level-passed screen: the passed level's number times
// the base reward, taken plain (the get button) or multiplied by the segment
// under a swinging arrow after a rewarded video (the claim button).
//
// A video claim freezes the screen until the video pays; a get from 5 s after
// the claim on abandons that claim, so a video finishing later pays nothing
// and moves nothing on. Hiding the screen abandons it too.
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class LevelPassedPanel;

class ClaimScaleBehaviour : public platform::Component {
 public:
  static constexpr int kDefaultLevelBaseReward = 100;
  static constexpr float kDefaultGetButtonDelay = 1.5f;
  static constexpr float kClaimVideoDelay = 0.5f;
  static constexpr float kGetLockSeconds = 5;
  static constexpr int kFirstMultiplier = 2;
  static constexpr float kHighlightScale = 1.1f;
  static constexpr float kHighlightSeconds = 0.1f;

  // --- scene settings ---
  platform::Ref<ui::LevelPassedPanel> m_LevelPassedPanel;
  platform::Ref<platform::RectTransform> m_ArrowParent;  // optional
  std::vector<float> m_Degrees;                          // N + 1 ascending boundaries
  std::vector<int> m_Multipliers;                        // N
  float m_RotationAmount = 40;
  platform::Ref<platform::Text> m_MultipliedText;
  platform::Ref<platform::Text> m_ClaimText;
  std::vector<platform::Ref<platform::Image>> m_UIImages;
  std::vector<platform::Ref<platform::Image>> m_MultiplierImages;
  platform::Ref<platform::Text> m_GetText;  // optional
  platform::Ref<platform::Button> m_ClaimButton;
  platform::Ref<platform::GameObject> m_GetButton;  // optional
  platform::Color m_BlueColor{0.2f, 0.55f, 1, 1};
  std::vector<platform::Ref<platform::GameObject>> m_ScaleObjects;
  // Speed factor over the arrow's place, 0 at the first boundary and 1 at the last.
  std::function<float(float)> m_AnimationCurve;
  platform::Color m_DisabledColor{0.63f, 0.63f, 0.63f, 1};

  // --- state ---
  int EndMoney() const { return m_EndMoney; }
  int Multiplier() const { return m_Multiplier; }
  float Rotation() const { return m_Rotation; }
  int Index() const { return m_Index; }
  bool Direction() const { return m_Direction; }
  bool IsClaimPending() const { return m_ClaimPending; }

  void OpenGetButton();
  void MultiplierChanged(int multiplier);
  void Claim();
  void Get();
  // The reward routing paid the multiplied claim: moves the screen on when
  // that claim is still the one waiting.
  void RewardedClaimFinished();

  // The readiness look: ready, the claim's images and captions keep their own
  // colours; not ready, the same greyed by m_DisabledColor. (A flat-coloured
  // button painted plain white would hide its caption.)
  void ShowReadiness(bool ready);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Routine PlayRewardedVideo();
  void AbandonClaim();
  void PaintReadiness(bool ready);
  void Highlight(size_t on, size_t off);
  platform::Image* ImageAt(const std::vector<platform::Ref<platform::Image>>& list, size_t i) const;

  float m_Min = 0;
  float m_Max = 0;
  int m_Index = 1;
  bool m_Direction = true;
  float m_Rotation = 0;
  int m_EndMoney = 0;
  int m_Multiplier = kFirstMultiplier;
  double m_ClaimTime = -1e9;
  bool m_RewardedReady = false;
  bool m_ShouldMoveScale = false;
  bool m_ClaimPending = false;
  // The own colours of m_UIImages[0..1], m_MultipliedText and m_ClaimText, taken when it wakes.
  std::vector<platform::Color> m_OwnColors;
};

}  // namespace ui
