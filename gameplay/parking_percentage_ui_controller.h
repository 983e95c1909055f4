#pragma once
// The parking display of the play screen: the share of each parking sample as
// a percentage, and while the car stands still enough on a spot a fill that
// runs for the success time, popping three stars on the way.
#include <memory>

#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace gameplay {

class Level;
class PlayerCarConfigSO;

class ParkingPercentageUIController : public platform::Component {
 public:
  static constexpr float kStillSpeed = 0.1f;
  static constexpr float kStarPopSeconds = 0.5f;
  static constexpr float kStarAt[3] = {0.25f, 0.5f, 0.75f};

  void SetParts(platform::GameObject* panel, platform::Text* text, platform::GameObject* star1,
                platform::GameObject* star2, platform::GameObject* star3, platform::Image* fill);
  void SetCarConfig(std::shared_ptr<const PlayerCarConfigSO> config) { _carConfig = std::move(config); }
  // The level whose rule the fill follows; the game manager's current level when unset.
  void SetLevel(Level* level);

  float SuccessThreshold() const;
  float SuccessDuration() const;  // seconds
  float ParkingPercentage() const { return _parkingPercentage; }
  bool IsFilling() const { return _hasParkingPanelSequenceStarted; }

  void ResetParkingUI();
  void RevealStar(platform::GameObject* star);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Level* CurrentLevel() const;
  void OnSample(float p);
  void StopFill();

  platform::Ref<platform::GameObject> _parkingPercentagePanel;
  platform::Ref<platform::Text> _parkingPercentageText;
  platform::Ref<platform::GameObject> _star1, _star2, _star3;
  platform::Ref<platform::Image> _fillImage;
  std::shared_ptr<const PlayerCarConfigSO> _carConfig;
  float _parkingPercentage = 0;
  platform::ScopedTween _parkingPanelSequence;
  bool _hasParkingPanelSequenceStarted = false;
  bool _levelSet = false;
  platform::Ref<Level> _level;
  core::Subscription _d1, _d2, _d3, _d4;
};

}  // namespace gameplay
