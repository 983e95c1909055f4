// The parking display, the guide arrow, the tutorials and the car lights.
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/brake_tutorial_controller.h"
#include "gameplay/car_guide_arrow_controller.h"
#include "gameplay/car_lights_controller.h"
#include "gameplay/gear_tutorial_controller.h"
#include "gameplay/level_layers.h"
#include "gameplay/parking_percentage_ui_controller.h"
#include "gameplay/player_car_config.h"
#include "gameplay/tutorial_manager.h"
#include "level_fixture.h"
#include "platform/base/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace gameplay {
namespace {

using testing::LevelDoc;

// Adds a canvas and a store to the level fixture. The tutorial manager is cleared on both sides of
// a test because it outlives the level that made it.
class GuidanceTest : public testing::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    TutorialManager::ResetForTests();
  }
  void TearDown() override {
    TutorialManager::ResetForTests();
    LevelTest::TearDown();
  }
  // Frames of 1/60 s until `seconds` more have passed.
  void Run(float seconds) { engine.RunFrames(int(seconds * 60 + 0.5f)); }
  platform::RectTransform& Ui(const char* name) { return platform::CreateUiObject(canvas->Rect(), name); }

  platform::Store store;
  platform::Store::ScopedCurrent current{store};
  platform::Canvas* canvas = &engine.CreateObject("Canvas").AddComponent<platform::Canvas>();
};

// --- the parking display ---

class ParkingDisplayTest : public GuidanceTest {
 protected:
  // The level comes first, because the display is given it. ResetParkingUI runs last, once all
  // parts are set, to put them in their starting state.
  void SetUp() override {
    GuidanceTest::SetUp();
    Build(LevelDoc({0}));
    panel = &Ui("Panel").Object();
    text = &Ui("Text").Object().AddComponent<platform::Text>();
    fill = &Ui("Fill").Object().AddComponent<platform::Image>();
    // The loop variable is a reference to the pointer, so the array itself is filled.
    for (auto*& star : stars) star = &Ui("Star").Object();
    display = &engine.CreateObject("Display").AddComponent<ParkingPercentageUIController>();
    display->SetParts(panel, text, stars[0], stars[1], stars[2], fill);
    display->SetLevel(level);
    display->SetCarConfig(config);
    display->ResetParkingUI();
  }
  // ActiveSelf counts as 0 or 1, so the sum is the number of stars switched on.
  int StarsShown() const {
    int n = 0;
    for (auto* star : stars) n += star->ActiveSelf();
    return n;
  }

  platform::GameObject* panel = nullptr;
  platform::Text* text = nullptr;
  platform::Image* fill = nullptr;
  platform::GameObject* stars[3] = {};
  ParkingPercentageUIController* display = nullptr;
  std::shared_ptr<PlayerCarConfigSO> config = std::make_shared<PlayerCarConfigSO>();
};

// The percentage is cut, not rounded: 0.857 reads 85%. Whether the panel shows depends on the
// sample and not on the text, so 0.005 shows "0%" while 0 and below hide the panel with the same
// text set.
TEST_F(ParkingDisplayTest, ShowsTheTruncatedPercentageAndHidesAtZero) {
  struct Case {
    float p;
    const char* text;
    bool shown;
  } cases[] = {{0.005f, "0%", true}, {0.857f, "85%", true}, {0.86f, "86%", true},
               {1.0f, "100%", true}, {0.0f, "0%", false},   {-0.2f, "0%", false}};
  for (const Case& c : cases) {
    Sample(c.p);
    EXPECT_EQ(text->GetText(), c.text) << c.p;
    EXPECT_EQ(panel->ActiveSelf(), c.shown) << c.p;
  }
}

TEST_F(ParkingDisplayTest, AGoodRunFillsAndPopsStarsUntilABadSampleOrTheLevelEnds) {
  Sample(0.9f);  // good and still
  EXPECT_TRUE(display->IsFilling());
  Run(1.0f);
  Sample(0.95f);  // a good sample during the fill does not restart it
  // A fill takes 1.5 s, so after 1 s it stands at two thirds. Had the second good sample restarted
  // it, it would be near 0.
  EXPECT_NEAR(fill->FillAmount(), 1.0f / 1.5f, 0.02f);
  EXPECT_EQ(StarsShown(), 2) << "a quarter and a half passed";

  Sample(0.5f);  // not good: fill and stars go, panel and text stay
  EXPECT_EQ(fill->FillAmount(), 0);
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(text->GetText(), "50%");
  // Half a second more would move the fill by a third if the old run were still alive.
  Run(0.5f);
  EXPECT_EQ(fill->FillAmount(), 0) << "the killed fill runs no more";

  Sample(0.9f);
  // 1.2 of 1.5 s is 0.8 of the fill, enough for the third star, which two thirds was not.
  Run(1.2f);
  EXPECT_EQ(StarsShown(), 3) << "the next run starts from 0 and pops them again";

  // Moving: not good however much of the car stands on the spot.
  Sample(0.5f);
  // The sign must not matter: rolling backwards at 0.2 counts as moving too. The sample of 0.5
  // before it ended the last fill, so IsFilling can only turn true here through a new one.
  config->ForwardSpeed = -0.2f;
  Sample(1.0f);
  EXPECT_FALSE(display->IsFilling());
}

// A fill cut off by the end of a level must leave no state behind that makes the display think it
// is still filling when the next level starts.
TEST_F(ParkingDisplayTest, LevelEventsEndAFillSoTheNextRunFillsAfresh) {
  Sample(0.9f);
  Run(0.5f);
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_FALSE(display->IsFilling());
  EXPECT_FALSE(panel->ActiveSelf());
  core::MessageBus::Publish(core::OnLevelStarted{});
  Sample(0.9f);  // good from the first sample: no stale flag holds it back
  EXPECT_TRUE(display->IsFilling());
  // 0.2 of 1.5 s is about 0.13, just above the bound, so the fill must start with the sample and
  // without a delay.
  Run(0.2f);
  EXPECT_GT(fill->FillAmount(), 0.1f);
}

// --- the guide arrow ---

class GuideArrowTest : public GuidanceTest {
 protected:
  // The callback adds the guide while the level is being built, so it is present when the level
  // starts and its first wait counts from there.
  void SetUp() override {
    GuidanceTest::SetUp();
    Build(LevelDoc({20}), [this](Level& l) {
      car = &engine.CreateObject("CarBody");
      // Off to the side of the spot and away from the origin, so an arrow left at its default
      // place or heading fails the test.
      car->GetTransform().SetPosition({2, 0, -3});
      arrow = &engine.CreateObject("Arrow");
      arrow->SetActive(false);  // as the level's wake leaves it
      guide = &engine.CreateObject("Guide", &l.GetTransform()).AddComponent<CarGuideArrowController>();
      guide->SetGuideArrow(&arrow->GetTransform());
      guide->SetCarSource([this] { return &car->GetTransform(); });
    });
  }
  platform::GameObject* car = nullptr;
  platform::GameObject* arrow = nullptr;
  CarGuideArrowController* guide = nullptr;
};

TEST_F(GuideArrowTest, ShowsHalfASecondAfterLettingGoAtTheCarFacingTheFirstSpot) {
  EXPECT_FALSE(arrow->ActiveSelf());
  // 27 frames, then 6 more below: 0.45 s is still short of the 0.5 s wait and 0.55 s is past it.
  Run(0.45f);
  EXPECT_FALSE(arrow->ActiveSelf());
  Run(0.1f);
  ASSERT_TRUE(arrow->ActiveSelf()) << "0.5 s after the level started";
  EXPECT_EQ(arrow->GetTransform().Position(), car->GetTransform().Position());
  const platform::Vec3 toSpot = (Spot(0).GetTransform().Position() - car->GetTransform().Position()).Normalized();
  // A dot product of two unit vectors above 0.999 means that they are less than 3 degrees apart.
  EXPECT_GT(platform::Dot(arrow->GetTransform().Forward(), toSpot), 0.999f);

  // Touching hides it; touching again within 0.5 s of letting go keeps it hidden.
  core::MessageBus::Publish(core::OnInputStarted{});
  EXPECT_FALSE(arrow->ActiveSelf());
  core::MessageBus::Publish(core::OnInputFinished{});
  Run(0.3f);
  core::MessageBus::Publish(core::OnInputStarted{});
  core::MessageBus::Publish(core::OnInputFinished{});
  // 0.6 s after the first release but only 0.3 s after the second. A wait that was not restarted
  // would show the arrow here; the 0.25 s below completes the new one.
  Run(0.3f);
  EXPECT_FALSE(arrow->ActiveSelf()) << "a fresh 0.5 s wait";
  Run(0.25f);
  EXPECT_TRUE(arrow->ActiveSelf());
}

TEST_F(GuideArrowTest, MoreThanHalfOnASpotEndsTheGuidanceForGood) {
  Run(1.1f);  // the parking samples count from 1 s on
  ASSERT_TRUE(arrow->ActiveSelf());
  Sample(0.5f);
  EXPECT_TRUE(arrow->ActiveSelf()) << "exactly a half does not end it";
  // The limit is strict: 0.5 keeps the arrow and 0.51 ends the guidance.
  Sample(0.51f);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(guide->IsGuidanceEnded());
  // Letting go would normally start a new 0.5 s wait. One second is twice that, so the arrow would
  // be back if the guidance could resume.
  core::MessageBus::Publish(core::OnInputFinished{});
  Run(1);
  EXPECT_FALSE(arrow->ActiveSelf());
}

// --- the tutorials ---

class BrakeTutorialTest : public GuidanceTest {
 protected:
  // The hints start hidden, so a test that finds one shown knows the tutorial did it. The two
  // colliders are separate objects on the car's layer and stand for one car touching the zone
  // twice.
  void SetUp() override {
    GuidanceTest::SetUp();
    hints->accelerate = &Ui("Accelerate").Object();
    hints->finger = Ui("Finger");
    hints->brake = &Ui("Brake").Object();
    for (auto* o : {hints->accelerate.Get(), &hints->finger->Object(), hints->brake.Get()}) o->SetActive(false);
    zone = &engine.CreateObject("Zone");
    left = &engine.CreateObject("Left", &zone->GetTransform());
    right = &engine.CreateObject("Right", &zone->GetTransform());
    tutorial = &zone->AddComponent<BrakeTutorialController>();
    tutorial->SetHints(hints);
    tutorial->SetBarriers(&left->GetTransform(), &right->GetTransform());
    tutorial->SetPlayerCarLayer(LevelLayers::Mask(LevelLayers::Car));
    for (auto*& c : carColliders) {
      platform::GameObject& o = engine.CreateObject("CarPart");
      o.SetLayer(LevelLayers::Car);
      c = &o.AddComponent<platform::BoxCollider>();
    }
    engine.Step();
  }
  void TearDown() override {
    // The time scale is global. A test that stops while frozen would leave it at 0 for the tests
    // that follow.
    platform::Time::SetTimeScale(1);
    GuidanceTest::TearDown();
  }

  std::shared_ptr<TutorialHints> hints = std::make_shared<TutorialHints>();
  platform::GameObject *zone = nullptr, *left = nullptr, *right = nullptr;
  BrakeTutorialController* tutorial = nullptr;
  platform::Collider* carColliders[2] = {};
};

TEST_F(BrakeTutorialTest, TheAccelerateHintShowsAtPlayAndGoesAtTheFirstTouch) {
  for (int round = 0; round < 2; ++round) {  // each start of play shows it again
    core::MessageBus::Publish(core::OnGameProgress(core::GameState::Playing));
    EXPECT_TRUE(hints->accelerate->ActiveSelf());
    EXPECT_TRUE(hints->finger->Object().ActiveSelf());
    // Half a second of frames lets the pulse move the scale clearly away from 1.
    Run(0.5f);
    EXPECT_GT(hints->finger->LocalScale().x, 1.05f) << "the finger pulses";
    core::MessageBus::Publish(core::OnInputStarted{});
    EXPECT_FALSE(hints->accelerate->ActiveSelf());
    EXPECT_FALSE(hints->finger->Object().ActiveSelf());
  }
}

TEST_F(BrakeTutorialTest, EachEntryFreezesUntilOneReleaseOpensTheBarriers) {
  // A car enters with both its colliders: one release unfreezes.
  tutorial->OnTriggerEnter(*carColliders[0]);
  // The second collider arrives while time is already frozen. It must not ask for a release of its
  // own, since only one follows.
  tutorial->OnTriggerEnter(*carColliders[1]);
  EXPECT_EQ(platform::Time::TimeScale(), 0);
  EXPECT_TRUE(hints->brake->ActiveSelf());
  // The frames still run, but at time scale 0 the barriers must not advance.
  Run(1);
  EXPECT_EQ(left->GetTransform().LocalEulerAngles().z, 0) << "nothing moves while frozen";

  core::MessageBus::Publish(core::OnInputFinished{});
  EXPECT_EQ(platform::Time::TimeScale(), 1);
  EXPECT_FALSE(hints->brake->ActiveSelf());
  Run(1.1f);
  // 315 is -45 degrees read in the range 0 to 360. Both arms turn the same way.
  for (auto* arm : {left, right}) EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, 315, 0.5f);

  // Later releases change nothing; a later entry freezes again.
  platform::Time::SetTimeScale(0.5f);
  // The scale of 0.5 is a marker: a release that still had an effect would set it back to 1.
  core::MessageBus::Publish(core::OnInputFinished{});
  EXPECT_EQ(platform::Time::TimeScale(), 0.5f);
  tutorial->OnTriggerEnter(*carColliders[0]);
  EXPECT_EQ(platform::Time::TimeScale(), 0);

  // Other layers do not freeze.
  core::MessageBus::Publish(core::OnInputFinished{});
  // The release just above ended the freeze, so the scale is 1 and a freeze by the wrong layer
  // would show as 0.
  carColliders[1]->Object().SetLayer(LevelLayers::Wall);
  tutorial->OnTriggerEnter(*carColliders[1]);
  EXPECT_EQ(platform::Time::TimeScale(), 1);
}

// The freeze is global, so each way out of the level must undo it, or the game would stay stopped
// with nothing left to release it. The destroying case has to come last, because the others still
// call the tutorial.
TEST_F(BrakeTutorialTest, LeavingTheLevelWhileFrozenRestoresTheTimeScale) {
  struct Case {
    const char* how;
    std::function<void()> leave;
  } cases[] = {
      {"finished", [] { core::MessageBus::Publish(core::OnLevelFinished(false)); }},
      {"restarted", [] { core::MessageBus::Publish(core::OnRestart{}); }},
      {"destroyed", [this] { engine.DestroyImmediate(*zone); }},
  };
  for (const Case& c : cases) {
    tutorial->OnTriggerEnter(*carColliders[0]);
    ASSERT_EQ(platform::Time::TimeScale(), 0) << c.how;
    c.leave();
    EXPECT_EQ(platform::Time::TimeScale(), 1) << c.how;
  }
  // Publishing after the destruction checks that its subscription went with it; a handler left
  // behind would run on a destroyed object.
  core::MessageBus::Publish(core::OnInputFinished{});  // no handler of the destroyed tutorial runs
  EXPECT_EQ(platform::Time::TimeScale(), 1);
}

class GearTutorialTest : public GuidanceTest {
 protected:
  void SetUp() override {
    GuidanceTest::SetUp();
    hints->gearOverlay = &Ui("Overlay").Object();
    hints->gearOverlay->SetActive(false);
    hints->gearHand = Ui("Hand");
    hints->gearHand->SetAnchoredPosition({0, -120});
    // The rest height is given apart from the hand's current position. The bob works from this
    // value, so a hand stopped halfway does not shift the next one.
    hints->gearHandBaseY = -120;
  }
  // Makes a new object named "Level" at each call, which the test below looks up by that name to
  // destroy it. The hints must be set before Awake, which reads them.
  GearTutorialController& Start() {
    auto& c = engine.CreateObject("Level").AddComponent<GearTutorialController>();
    c.SetHints(hints);
    c.Awake();  // as the level wakes it with its hints in place
    return c;
  }
  std::shared_ptr<TutorialHints> hints = std::make_shared<TutorialHints>();
};

// The hint belongs to the tutorial manager and not to the level, so destroying the level must
// neither finish the tutorial nor leave two bobs running on one hand.
TEST_F(GearTutorialTest, TheHandBobsUntilTheFirstGearChangeEvenAfterTheLevelIsGone) {
  GearTutorialController& first = Start();
  EXPECT_TRUE(hints->gearOverlay->ActiveSelf());
  Run(0.5f);
  EXPECT_GT(hints->gearHand->AnchoredPosition().y, -100.0f);
  engine.DestroyImmediate(first.Object());
  Start();  // a second level before any change: one bob, from rest
  // Read before any frame, so the second start itself must put the hand back to -120.
  EXPECT_EQ(hints->gearHand->AnchoredPosition().y, -120);
  Run(1);
  // The top is -120 + 100 = -20. A bob that started from a hand left at, say, -70 would end at 30.
  EXPECT_NEAR(hints->gearHand->AnchoredPosition().y, -20, 1) << "up by 100, not from where the old bob stood";
  engine.DestroyImmediate(*engine.Find("Level"));

  // No level is left at this point, so the manager alone has to hear the change, hide the overlay
  // and store the pass.
  core::MessageBus::Publish(core::OnGearChanged(EGear::R));
  EXPECT_FALSE(hints->gearOverlay->ActiveSelf());
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  EXPECT_TRUE(store.HasUnsavedChanges()) << "written, not flushed";
  // A bob still running would have carried the hand well above its rest height in half a second.
  Run(0.5f);
  EXPECT_EQ(hints->gearHand->AnchoredPosition().y, -120) << "the bob stopped";
  EXPECT_FALSE(TutorialManager::Instance().IsWaitingForGearChange());
}

TEST_F(GearTutorialTest, APassedTutorialNeverShows) {
  // The stored 1 is what the first gear change writes, so this is the state of a player who has
  // finished the tutorial.
  store.SetInt("Tutorial", 1);
  Start();
  EXPECT_FALSE(hints->gearOverlay->ActiveSelf());
  // Exists() is asked first because Instance() makes a manager when there is none, and no manager
  // at all is a good result here.
  EXPECT_FALSE(TutorialManager::Exists() && TutorialManager::Instance().IsWaitingForGearChange());
}

// Levels 3, 4, 5 and 7 must give false, so the loop covers both neighbours of 6.
TEST_F(GuidanceTest, TutorialLevelsAreOneTwoAndSix) {
  for (int level = 1; level <= 7; ++level) {
    core::Registry::SetCurrentLevelNo(level);
    EXPECT_EQ(TutorialManager::IsTutorialActive(), level < 3 || level == 6) << level;
  }
  TutorialManager& one = TutorialManager::Instance();
  EXPECT_EQ(&TutorialManager::Instance(), &one) << "made once";
  engine.CreateObject("Another").AddComponent<TutorialManager>();
  // The extra manager is still there after AddComponent; the test gives it one frame to go before
  // counting.
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<TutorialManager>(true).size(), 1u) << "a second one removes itself";
}

// --- the lights and the mirror ---

class LightsTest : public GuidanceTest {
 protected:
  // The blink object starts dark, so whatever lights it later is the controller. Brake and blink
  // are separate objects and can be tested apart.
  void SetUp() override {
    GuidanceTest::SetUp();
    platform::GameObject& car = engine.CreateObject("Car");
    vehicle = &car.AddComponent<platform::VehicleController>();
    brake = &engine.CreateObject("BrakeLights", &car.GetTransform());
    blink = &engine.CreateObject("Highlights", &car.GetTransform());
    blink->SetActive(false);
    lights = &engine.CreateObject("Lights").AddComponent<CarLightsController>();
    lights->SetLights(vehicle, brake, blink);
    engine.Step();  // starts the idle wait
  }
  platform::VehicleController* vehicle = nullptr;
  platform::GameObject *brake = nullptr, *blink = nullptr;
  CarLightsController* lights = nullptr;
};

// The limit is strict at 0.95: 0.96 lights the lamps and 0.95 does not. A light brake input such
// as 0.08 must leave them dark.
TEST_F(LightsTest, BrakeLightsOnlyAtFullBraking) {
  const std::pair<float, bool> cases[] = {{1, true}, {0.96f, true}, {0.95f, false}, {0.08f, false}, {0, false}};
  for (const auto& [input, on] : cases) {
    vehicle->SetBrake(input);
    engine.Step();
    EXPECT_EQ(brake->ActiveSelf(), on) << input;
  }
}

TEST_F(LightsTest, BlinksAfterFiveIdleSecondsUntilTouched) {
  // 294 frames here and 9 more below bracket the 300 frames of the 5 s wait, together with the one
  // step from SetUp.
  Run(4.9f);
  EXPECT_FALSE(lights->IsBlinking());
  Run(0.15f);
  ASSERT_TRUE(lights->IsBlinking());
  // On for 0.1 s, off for 0.5 s, repeated.
  int onFrames = 0;
  // 72 frames are 1.2 s, two cycles of 36 frames. The tolerance of 2 allows for a cycle that
  // starts or ends a frame off.
  for (int f = 0; f < 72; ++f) {
    engine.Step();
    onFrames += blink->ActiveSelf();
  }
  EXPECT_NEAR(onFrames, 2 * 6, 2) << "two cycles of 0.6 s, 6 frames lit each";

  while (!blink->ActiveSelf()) engine.Step();
  // The loop above waits for a lit phase, so going dark can only come from the touch.
  core::MessageBus::Publish(core::OnInputStarted{});
  EXPECT_FALSE(blink->ActiveSelf()) << "a touch stops it at once, dark";
  // Two seconds would hold three full cycles if the blinking went on.
  Run(2);
  EXPECT_FALSE(blink->ActiveSelf());
  core::MessageBus::Publish(core::OnInputFinished{});
  Run(5.1f);
  EXPECT_TRUE(lights->IsBlinking()) << "5 s after letting go";

  // A finished level freezes the lights as they stand.
  while (!blink->ActiveSelf()) engine.Step();
  // Published while lit, so that frozen and switched off can be told apart: the lights must still
  // be on a second later.
  core::MessageBus::Publish(core::OnLevelFinished(true));
  Run(1);
  EXPECT_TRUE(blink->ActiveSelf());
  // Before the level ended the same event put the lights out at once.
  core::MessageBus::Publish(core::OnInputStarted{});
  EXPECT_TRUE(blink->ActiveSelf()) << "input no longer changes them";
}

TEST_F(LightsTest, OneBlinkLastsATenthOfASecond) {
  lights->BlinkLightsOnce();
  EXPECT_TRUE(blink->ActiveSelf());
  // 5 frames, then 3 more below: 0.083 s is inside the 0.1 s blink and 0.133 s is past it.
  Run(0.08f);
  EXPECT_TRUE(blink->ActiveSelf());
  Run(0.05f);
  EXPECT_FALSE(blink->ActiveSelf());
}

// The steps share one mirror, so each starts from the state the last one left. None keeps the
// mirror as it was, and only D or a level event hides it. An R comes before each level event,
// since hiding a hidden mirror would prove nothing.
TEST_F(GuidanceTest, MirrorShowsInReverseOnly) {
  platform::GameObject& mirror = engine.CreateObject("Mirror");
  platform::GameObject& view = engine.CreateObject("View", &mirror.GetTransform());
  mirror.AddComponent<RearMirrorController>();
  EXPECT_FALSE(view.ActiveSelf());
  struct Step {
    std::function<void()> event;
    bool shown;
  } steps[] = {
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::R)); }, true},
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::None)); }, true},
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::D)); }, false},
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::R)); }, true},
      {[] { core::MessageBus::Publish(core::OnLevelFinished(false)); }, false},
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::R)); }, true},
      {[] { core::MessageBus::Publish(core::OnRestart{}); }, false},
      {[] { core::MessageBus::Publish(core::OnGearChanged(EGear::R)); }, true},
      {[] { core::MessageBus::Publish(core::OnLevelStarted{}); }, false},
  };
  // No frame runs between an event and its check, so the mirror must react while the event is
  // being published.
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].event();
    EXPECT_EQ(view.ActiveSelf(), steps[i].shown) << "step " << i;
  }
}

}  // namespace
}  // namespace gameplay
