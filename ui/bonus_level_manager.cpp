/*
 * Decides at the start of a level whether a bonus level is offered, and stages the offer.
 * OnLevelStarted refreshes the schedule from the remote config, asks whether the current level has
 * an offer and, if its panel exists, plays a scene in which a character walks up. The offer panel
 * opens when the walk's tween completes, or at once when there is no character. The start levels
 * and interval are shared state: the queries for the offer, the index and the next bonus level all
 * read them.
 */
#include "ui/bonus_level_manager.h"

#include <fmt/format.h>

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "gameplay/level.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/log.h"
#include "platform/render/animation.h"
#include "platform/tween/ease.h"
#include "ui/bonus_level_schedule.h"
#include "ui/gui_manager.h"
#include "ui/main_menu_panel.h"
#include "ui/play_panel.h"

namespace ui {

const int BonusLevelManager::IsIdle = platform::Animator::StringToHash("isIdle");

namespace {

void ShowMainMenuCamera() {
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance())
    cameras->ChangeCamera(gameplay::CameraManager::CameraType::MainMenuCam);
}

platform::Animator* FirstAnimator(platform::GameObject& root) {
  return root.GetComponentInChildren<platform::Animator>(true);
}

}  // namespace

void BonusLevelManager::Awake() { m_Instance = this; }

// The instance is cleared only if it is still this object, so a newer manager that has already
// registered itself keeps its place.
void BonusLevelManager::OnDestroy() {
  m_WalkTween.Kill();
  if (m_Instance == this) m_Instance.Reset();
}

// Takes the list and the interval independently: a refused list leaves the old start levels in
// place, but a new interval still applies to them.
void BonusLevelManager::TakeRemoteOverrides() {
  const core::Config& config = core::Config::Instance();
  if (const auto starts = config.GetBonusLevelStarts()) {
    if (IsUsableBonusStartList(*starts, kTypeCount)) {
      BonusStartLevels = *starts;
    } else if (starts != m_RefusedStarts) {
      // Remembering the refused list keeps the warning from being repeated at each level start; a
      // different bad list is reported again.
      m_RefusedStarts = starts;
      platform::Log::Warning(fmt::format(
          "v1.5_bonusLevelStarts has {} start levels, not one per bonus type ({}); the schedule keeps {}-{}",
          starts->size(), kTypeCount, BonusStartLevels.size() > 0 ? BonusStartLevels[0] : 0,
          BonusStartLevels.size() > 1 ? BonusStartLevels[1] : 0));
    }
  }
  if (const auto interval = config.GetBonusLevelInterval()) BonusLevelInterval = *interval;
}

// Returns the bonus type as an index, or -1 for no offer. The index is used for both the
// environments and the offer panels, so those lists must follow the order of the types.
int BonusLevelManager::CheckForBonusLevelOffer() const {
  const int offer = BonusOfferAt(core::Registry::CurrentLevelNo(), BonusStartLevels, BonusLevelInterval);
  // Only the types the game has levels and panels for.
  return offer >= 0 && size_t(offer) < kTypeCount ? offer : -1;
}

int BonusLevelManager::GetIndex(core::BonusLevelType type) const {
  // A type without a start level gives index 0 instead of reading past the list.
  const auto i = size_t(type);
  if (i >= BonusStartLevels.size()) return 0;
  return BonusIndexAt(core::Registry::CurrentLevelNo(), BonusStartLevels[i], BonusLevelInterval);
}

std::pair<int, int> BonusLevelManager::GetNextBonusLevel() const {
  return NextBonusLevelAt(core::Registry::CurrentLevelNo(), BonusStartLevels, BonusLevelInterval);
}

// Hides all the environments, not just the one on show; PlayOfferScene relies on this to clear the
// stage before it turns on its own.
void BonusLevelManager::OnBonusLevelRejected() {
  for (const auto& environment : m_BonusEnvironments)
    if (platform::GameObject* o = environment.Get()) o->SetActive(false);
}

void BonusLevelManager::OnLevelStarted() {
  // Comes before the offer check, so a changed schedule counts for this very level.
  TakeRemoteOverrides();
  const core::GameManager* gm = core::GameManager::Instance();
  // Without a rewarded video ready, or on a bonus level, it returns without touching the camera.
  // Only a level that gets as far as the offer check and has none is switched to the menu camera.
  if (!gm || !gm->RewardedReady()) return;
  if (const gameplay::Level* level = gm->CurrentLevel(); level && level->IsBonus()) return;
  const int offer = CheckForBonusLevelOffer();
  // An offer whose panel is not in the interface is skipped, never a dead end.
  const GuiManager* gui = GuiManager::Instance();
  // The index is compared with the list's size before it is used, and a panel that has been
  // destroyed counts as not built.
  const bool panelBuilt = offer >= 0 && gui && size_t(offer) < gui->m_OfferPanels.size() &&
                          gui->m_OfferPanels[size_t(offer)].IsAlive();
  if (!panelBuilt) {
    ShowMainMenuCamera();
    return;
  }
  PlayOfferScene(offer);
}

void BonusLevelManager::PlayOfferScene(int type) {
  OnBonusLevelRejected();
  platform::GameObject* environment =
      size_t(type) < m_BonusEnvironments.size() ? m_BonusEnvironments[size_t(type)].Get() : nullptr;
  if (environment) environment->SetActive(true);
  platform::Animator* animator = environment ? FirstAnimator(*environment) : nullptr;
  GuiManager* gui = GuiManager::Instance();
  if (gui) {
    if (ui::PlayPanel* play = gui->PlayPanel.Get()) play->Object().SetActive(false);
  }
  if (gameplay::SteeringWheel* wheel = gameplay::SteeringWheel::Instance()) wheel->SetIsInputDisabled(true);
  if (!animator) {
    // Without a character there is no scene to play: straight to the offer.
    platform::Log::Warning(fmt::format("The {} bonus environment has no character; the offer opens at once",
                                       core::BonusLevelTypeName(core::BonusLevelType(type))));
    if (gui) {
      if (ui::MainMenuPanel* menu = gui->MainMenuPanel.Get()) menu->Object().SetActive(false);
    }
    OpenOffer(type);
    return;
  }
  platform::Transform& animated = animator->GetTransform();
  // The animated object's parent is moved when it has one, so the whole character walks and not
  // just the animated part; otherwise the object itself is moved.
  platform::Transform& character = animated.Parent() ? *animated.Parent() : animated;
  m_Character = character.Object();
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance()) {
    cameras->SetCameraTarget(kOfferCameraIndex, &character);
    cameras->ChangeCamera(kOfferCameraIndex);
  }
  animator->SetBool(IsIdle, false);
  // The character's present place is the goal, so it must be read before the move. With p.z at 2
  // and a walk distance of 5, the character would start at z 7 and walk back to 2. Facing p also
  // has to wait for the move, since until then the character stands on that very point.
  const platform::Vec3 p = character.Position();
  character.SetPosition(p + platform::Vec3{0, 0, kWalkDistance});
  character.LookAt(p);

  // The callbacks run on later frames, when any of these objects may be gone. They hold Refs and
  // test them before use rather than keeping raw pointers.
  platform::Ref<platform::GameObject> walker = character.Object();
  platform::Ref<platform::Animator> animatorRef = animator;
  platform::Ref<BonusLevelManager> self = this;
  m_WalkTween.Kill();
  m_WalkTween = platform::Tweens::To([walker] { return walker ? walker->GetTransform().Position().z : 0.0f; },
                                     [walker](float z) {
                                       if (!walker) return;
                                       platform::Transform& t = walker->GetTransform();
                                       // The position is read afresh and only z is replaced, so a
                                       // change made to x or y during the walk is kept.
                                       platform::Vec3 at = t.Position();
                                       at.z = z;
                                       t.SetPosition(at);
                                     },
                                     p.z, kWalkSeconds)
                    .SetEase(platform::Ease::Linear)
                    .SetLink(GetLifeToken())
                    .OnComplete([self, animatorRef, type] {
                      // The idle flag, cleared when the walk began, is set again only here, so the
                      // walking state lasts exactly as long as the tween.
                      if (BonusLevelManager* manager = self.Get()) manager->OpenOffer(type);
                      if (platform::Animator* a = animatorRef.Get()) a->SetBool(IsIdle, true);
                    });
  if (gui) {
    if (ui::MainMenuPanel* menu = gui->MainMenuPanel.Get()) menu->Object().SetActive(false);
  }
}

// Both the end of the walk and the path without a character come through here; without an
// interface it does nothing.
void BonusLevelManager::OpenOffer(int type) {
  if (GuiManager* gui = GuiManager::Instance()) gui->OpenOfferPanel(core::BonusLevelType(type));
}

}  // namespace ui
