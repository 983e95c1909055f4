/*
 * Checks what collisions do to the car: dents by zone, falling health with smoke and fire, death
 * and continue, and what is stored or shown again afterwards. Hits are not simulated; Hit
 * publishes a collision event and the subscribers react before it returns, so results can be read
 * at once. Delays such as cooldowns and the death timer pass only when frames are run, 60 to a
 * second. The game manager, the registry and the car each hold their own copy of dents or health,
 * and many of the tests are about which copy wins.
 */
#include <gtest/gtest.h>

#include <utility>

#include "driving_fixture.h"
#include "gameplay/car_hit_particle_controller.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/checkpoint.h"
#include "gameplay/fail_trigger.h"
#include "gameplay/park_spot.h"
#include "platform/physics/collider.h"
#include "platform/physics/types.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay::testing {
namespace {

using platform::Vec3;

// Adds to DrivingTest a start that leaves the level in play, made-up hits, and short ways to reach
// the zones, dents and smoke of the current car.
class DamageTest : public DrivingTest {
 protected:
  // The deformation switch is set before Boot so that the level starts with it on.
  void BootPlaying(int levelNo = 1) {
    Remote({{"v1.4_useMeshDeformation", "1"}});
    Boot(levelNo);
    Play();
    engine.RunFrames(61);  // past the start block
  }
  // A hit published as the car's collision emitter would, at `speed`.
  void Hit(int layer, Vec3 point, float speed, bool withContact = true) {
    config->ForwardSpeed = speed;
    platform::Collision c;
    c.m_OtherLayer = layer;
    c.m_ContactCount = withContact ? 1 : 0;
    c.m_Contacts[0].point = point;
    core::MessageBus::Publish(core::OnCollision(c));
  }
  // A point just outside the marker of a zone.
  Vec3 Near(ECarZone zone) {
    // Markers are children of Zones, named after their zone. If one is absent the car's own
    // position is returned, which makes a test fail on a wrong zone instead of a null pointer.
    const auto* marker = car().GetTransform().Find(std::string("Zones/") + CarZoneName(zone));
    return marker ? marker->Position() : car().GetTransform().Position();
  }
  // Reads the weight from the mesh, which is what the player sees. The car keeps its own list in
  // CarBlendWeights, and the two can differ after a continue.
  int Dent(ECarZone zone) { return int(car().CarMesh()->GetBlendShapeWeight(int(zone))); }
  platform::ParticleSystem& Smoke() { return *health().HoodSmoke(); }
  // The car set down at rest in the middle of its target spot.
  void SetDownInSpot() {
    const platform::Transform& spot = level().TargetParkSpot()->GetTransform();
    car().GetTransform().SetPositionAndRotation(spot.Position(), spot.Rotation());
    // Without this the car would keep the speed it had and could roll out of the spot.
    body().SetVelocity({});
  }
};

TEST_F(DamageTest, HitsDentTheNearestZoneBySpeedAndSurface) {
  BootPlaying();
  ASSERT_NE(car().CarMesh(), nullptr);
  ASSERT_TRUE(core::Config::Instance().GetUseMeshDeformation().value_or(false));
  ASSERT_GE(car().CarMesh()->BlendShapeCount(), kCarZoneCount);
  // The table relies on a point at a marker resolving to that marker's zone, so this is checked
  // before any hit.
  ASSERT_EQ(car().GetClosestCarZone(Near(ECarZone::FL)), int(ECarZone::FL));
  // A wall hit dents by 40 at speed 12 and no more above it; below that the dent shrinks in
  // proportion, so speed 3 gives 10. The pavement gives a quarter: 10 at speed 12, and at speed 3
  // the quarter of 10 is cut down to 2.
  struct Case {
    ECarZone zone;
    int layer;
    float speed;
    int dent;
  } cases[] = {
      {ECarZone::FL, LevelLayers::Wall, 12, 40},
      {ECarZone::FL, LevelLayers::Wall, 30, 40},
      {ECarZone::BR, LevelLayers::Wall, 3, 10},
      {ECarZone::BR, LevelLayers::Pavement, 3, 2},
      {ECarZone::RB, LevelLayers::Pavement, 12, 10},
      {ECarZone::LF, LevelLayers::Ground, 12, 0},  // the ground never dents
  };
  // Dents add up and zones repeat in the table, so a running total is kept: FL goes 40, 80 and BR
  // goes 10, 12. No frames pass between the hits, as dents have no cooldown of the kind health
  // has.
  int expected[kCarZoneCount] = {};
  for (const Case& c : cases) {
    Hit(c.layer, Near(c.zone), c.speed);
    expected[int(c.zone)] = std::min(100, expected[int(c.zone)] + c.dent);
    EXPECT_EQ(Dent(c.zone), expected[int(c.zone)]) << CarZoneName(c.zone) << " layer " << c.layer;
  }
  // FL already stands at 80, so these hits would take it to 200 without the limit.
  for (int i = 0; i < 3; ++i) Hit(LevelLayers::Wall, Near(ECarZone::FL), 12);
  EXPECT_EQ(Dent(ECarZone::FL), 100) << "dents stop at 100";
  EXPECT_EQ(car().CarBlendWeights()[int(ECarZone::FL)], 100);

  const auto before = car().CarBlendWeights();
  Hit(LevelLayers::Wall, Near(ECarZone::FR), 12, false);
  Hit(LevelLayers::Wall, Near(ECarZone::FR) + Vec3{20, 0, 0}, 12);  // beyond every marker's reach
  EXPECT_EQ(car().CarBlendWeights(), before) << "no contact point, or too far: no dent";
  // The shape count is one past the last valid index, the smallest index that has to be refused.
  car().IncreaseDeformation(car().CarMesh()->BlendShapeCount(), 30);  // no such shape: ignored
  EXPECT_EQ(car().CarBlendWeights(), before);
}

TEST_F(DamageTest, DentsAreStoredOnClaimAndTheBodyLooksNewAfterAContinue) {
  BootPlaying();
  Hit(LevelLayers::Wall, Near(ECarZone::BL), 12);
  gm->SetGameState(core::GameState::GameOver);
  // Clears the weights on the mesh but not the car's own list, which is why the BL dent can come
  // back at the claim.
  core::MessageBus::Publish(core::OnRestartAfterFail{});
  EXPECT_EQ(Dent(ECarZone::BL), 0) << "the mesh is cleared";
  EXPECT_EQ(gm->GameState(), core::GameState::Playing);
  engine.RunFrames(31);
  Hit(LevelLayers::Wall, Near(ECarZone::FR), 6);
  core::MessageBus::Publish(core::OnClaimClicked{});
  // BL was 0 on the mesh after the continue, yet 40 is stored: the claim takes the car's list, not
  // what the mesh shows.
  EXPECT_EQ(gm->PlayerCarBlendWeights[int(ECarZone::BL)], 40) << "the zones untouched since keep their dents";
  // Speed 6 is half of 12, so the dent is half of 40.
  EXPECT_EQ(gm->PlayerCarBlendWeights[int(ECarZone::FR)], 20);
}

TEST_F(DamageTest, HealthFallsBySpeedWithCooldownsAndShowsSmokeThenFire) {
  BootPlaying();
  Seen<core::OnPlayerCarDamaged> damaged;
  EXPECT_EQ(health().m_PlayerHealth(), 100);
  // The contact point is left at zero, since the loss of health depends on speed and surface and
  // not on the zone. Speed 12 against a wall costs 40.
  Hit(LevelLayers::Wall, {}, 12);
  EXPECT_EQ(health().m_PlayerHealth(), 60);
  engine.RunFrames(18);  // 0.3 s: still cooling down
  Hit(LevelLayers::Wall, {}, 12);
  EXPECT_EQ(health().m_PlayerHealth(), 60);
  // Together with the 18 frames before, 0.6 s have passed since the first hit, longer than the
  // cooldown of half a second. The ignored hit in between did not restart it.
  engine.RunFrames(18);
  Hit(LevelLayers::Wall, {}, 12);
  EXPECT_EQ(health().m_PlayerHealth(), 20);
  EXPECT_TRUE(Smoke().Object().ActiveSelf());
  // The smoke is set from the health left, so these values belong to a health of 20.
  EXPECT_FLOAT_EQ(Smoke().EmissionRateOverTime(), 64);
  EXPECT_FLOAT_EQ(Smoke().ShapeAngle(), 45);
  EXPECT_FALSE(health().HoodFlame()->Object().ActiveSelf());
  engine.RunFrames(36);
  Hit(LevelLayers::Pavement, {}, 12);  // a quarter on the pavement
  // A wall hit would cost 40; a quarter of that is 10, which takes 20 down to 10.
  EXPECT_EQ(health().m_PlayerHealth(), 10);
  EXPECT_FLOAT_EQ(Smoke().StartLifetimeMultiplier(), 3) << "three times the effect's own, not compounded";
  // Four hits were published, but the one during the cooldown reports nothing.
  EXPECT_EQ(damaged.count, 3);
  EXPECT_EQ(damaged.last->RemainingHealth, 10);
}

// A change of health during a cooldown (a repair, a refill) starts a window of
// its own but does not stretch the one running: the first timer still ends it.
TEST_F(DamageTest, AChangeDuringTheCooldownDoesNotStretchIt) {
  BootPlaying();
  Hit(LevelLayers::Wall, {}, 12);
  ASSERT_EQ(health().m_PlayerHealth(), 60);
  engine.RunFrames(18);  // 0.3 s into the cooldown
  // If this change restarted the running timer, the cooldown would last until 0.8 s after the hit,
  // and the hit at 0.52 s below would be ignored.
  health().SetPlayerHealth(70);
  EXPECT_TRUE(health().HasAlreadyDamaged());
  engine.RunFrames(13);  // 0.52 s after the hit
  EXPECT_FALSE(health().HasAlreadyDamaged());
  Hit(LevelLayers::Wall, {}, 6);
  // Counts from the health set by hand, not from the hit before it: 70 less 20 for speed 6.
  EXPECT_EQ(health().m_PlayerHealth(), 50) << "a hit 0.52 s after the first counts";
}

TEST_F(DamageTest, AtZeroTheWheelFreezesAndOneGameOverFollowsAfterOneAndAHalfSeconds) {
  BootPlaying();
  Hit(LevelLayers::Wall, {}, 12);
  engine.RunFrames(36);
  Hit(LevelLayers::Wall, {}, 12);
  engine.RunFrames(36);
  Hit(LevelLayers::Wall, {}, 12);
  // Three hits of 40 from 100. Health is not held at zero, so code that asks whether the car is
  // dead must compare with zero or less.
  EXPECT_EQ(health().m_PlayerHealth(), -20);
  EXPECT_TRUE(health().HoodFlame()->Object().ActiveSelf());
  EXPECT_FALSE(health().HoodSmoke()->Object().ActiveSelf());
  EXPECT_TRUE(wheel->IsInputDisabled());
  EXPECT_FALSE(health().AllowsLevelPass());
  engine.RunFrames(36);
  health().DealLethalDamage();  // a second blow does not start a second timer
  // 36 and 54 frames make 1.5 s since the deadly hit. A timer started by the second blow would
  // still have 0.6 s to run, so the game over can only come from the first one.
  engine.RunFrames(54);
  EXPECT_EQ(gm->GameState(), core::GameState::GameOver);
  EXPECT_EQ(health().m_PlayerHealth(), 100) << "filled again, silently";
}

TEST_F(DamageTest, AContinueRefillsCancelsTheDeathAndRespawnsAtTheFarthestCheckpoint) {
  BootPlaying(19);  // two checkpoints
  auto* checkpoints = level().GetComponentInChildren<CheckpointController>(true);
  ASSERT_NE(checkpoints, nullptr);
  ASSERT_EQ(checkpoints->Checkpoints().size(), 2u);
  Checkpoint& first = *checkpoints->Checkpoints()[0];
  Checkpoint& second = *checkpoints->Checkpoints()[1];
  // The second checkpoint is visited before the first, so the order in the level decides and not
  // the order of visits.
  checkpoints->UpdateLastCheckpoint(second);
  checkpoints->UpdateLastCheckpoint(first);  // an earlier one does not win
  EXPECT_EQ(checkpoints->LastVisitedCheckpoint(), &second);

  health().DealLethalDamage();
  // Half a second into the death timer of 1.5 s, so the continue arrives while the timer is still
  // pending.
  engine.RunFrames(30);
  core::MessageBus::Publish(core::OnRestartAfterFail{});
  // Read before any frame runs: the respawn takes place while the event is handled. Height is left
  // out of the comparison, only x and z are checked.
  const Vec3 placed = car().GetTransform().Position(), target = second.GetTransform().Position();
  EXPECT_NEAR(placed.x, target.x, 1e-3f);
  EXPECT_NEAR(placed.z, target.z, 1e-3f);
  // Two seconds, well past the moment when the death would have ended the game.
  engine.RunFrames(120);
  EXPECT_EQ(gm->GameState(), core::GameState::Playing) << "the death was called off";
  EXPECT_EQ(health().m_PlayerHealth(), 100);
  EXPECT_FALSE(wheel->IsInputDisabled());
}

TEST_F(DamageTest, APassedLevelStoresAtLeastOneAndUnlockLevelsGiveFullHealth) {
  core::Registry::SetRepairSystemSource([] { return true; });  // stored health counts only then
  BootPlaying();
  Hit(LevelLayers::Wall, {}, 6);
  core::Registry::SetCurrentLevelNo(5);
  // Speed 6 cost 20, and the 80 left are stored for the car as they are.
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_EQ(core::Registry::GetCurrentHealth("car_basic"), 80);

  // The current level, 5, is now in the list, so full health is stored in place of the 3 set
  // below.
  core::GameManager::CarUnlockLevels = {5, 9, 12};
  health().SetPlayerHealth(3);
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_EQ(core::Registry::GetCurrentHealth("car_basic"), 100);

  // Takes level 5 out of the list again. The health of -40 is then stored as 1, so the car does
  // not start its next level dead.
  core::GameManager::CarUnlockLevels = {1, 1, 1};
  health().SetPlayerHealth(-40);
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_EQ(core::Registry::GetCurrentHealth("car_basic"), 1);
}

TEST_F(DamageTest, ADyingCarIsRefusedThePassButParksItAfterAContinue) {
  BootPlaying();
  SetDownInSpot();
  // Good samples run; the car dies a few samples short of its last spot.
  for (int i = 0; i < 600 && level().SuccessTimer() < 10; ++i) engine.Step();
  // Makes sure the loop stopped at the sample wanted and did not just run out of frames or jump
  // past it.
  ASSERT_EQ(level().SuccessTimer(), 10);
  health().DealLethalDamage();
  // One second is shorter than the death timer of 1.5 s, so the state below shows the refused pass
  // and not yet the game over.
  engine.RunFrames(60);  // the run would have ended; the death timer still runs
  EXPECT_EQ(gm->GameState(), core::GameState::Playing) << "no pass at zero health";
  EXPECT_FALSE(level().IsCompleted()) << "the refused pass leaves the level open";
  engine.RunFrames(60);
  ASSERT_EQ(gm->GameState(), core::GameState::GameOver);

  core::MessageBus::Publish(core::OnRestartAfterFail{});
  ASSERT_EQ(gm->GameState(), core::GameState::Playing);
  // The continue respawns the car, so it is put back in the spot to start a new run of good
  // samples.
  SetDownInSpot();
  engine.RunFrames(240);
  EXPECT_EQ(gm->GameState(), core::GameState::LevelPassed) << "after the continue, parking passes the level";
  // The level number moves on from the 1 it was booted with, so the pass was recorded as well as
  // shown.
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
}

TEST_F(DamageTest, FailVolumeKillsThroughTheCurrentLevelWithOneReport) {
  BootPlaying();
  platform::GameObject& volume = engine.CreateObject("Fail", &level().GetTransform());
  auto& fail = volume.AddComponent<FailTrigger>();
  // The trigger filters by a layer mask, not a layer number, so the car's layer is turned into a
  // mask first.
  fail.SetPlayerCarLayer(LevelLayers::Mask(LevelLayers::Car));
  auto* carCollider = car().GetComponent<platform::Collider>();
  ASSERT_NE(carCollider, nullptr);
  // Called directly, so no physics step or real overlap is needed.
  fail.OnTriggerEnter(*carCollider);
  EXPECT_EQ(health().m_PlayerHealth(), 100 - PlayerHealthController::kLethalDamage);
  const int afterFirst = health().m_PlayerHealth();
  fail.OnTriggerEnter(*carCollider);
  // The damage is subtracted again on a second entry, taking health further below zero. What must
  // not repeat is the death.
  EXPECT_EQ(health().m_PlayerHealth(), afterFirst - PlayerHealthController::kLethalDamage);
  // The return value tells whether this call started a death, not whether health went down.
  EXPECT_EQ(health().DealLethalDamage(), false) << "already dead: no new death";
}

TEST_F(DamageTest, SparksAtMostOncePerSecondAndNeverWithoutAContact) {
  BootPlaying();
  int haptics = 0;
  auto* sparks = level().GetComponentInChildren<CarHitParticleController>(true);
  ASSERT_NE(sparks, nullptr);
  // The haptic callback stands in for the sparks: counting its calls shows how often the effect
  // was let through.
  sparks->SetHaptic([&] { ++haptics; });
  Hit(LevelLayers::Wall, {}, 5, false);
  EXPECT_EQ(haptics, 0);
  Hit(LevelLayers::Wall, {}, 5);
  engine.RunFrames(30);
  Hit(LevelLayers::Wall, {}, 5);
  EXPECT_EQ(haptics, 1);
  // 61 frames since the first hit, but only 31 since the second. The third one counts because the
  // suppressed hit did not start a new second.
  engine.RunFrames(31);
  Hit(LevelLayers::Wall, {}, 5);
  EXPECT_EQ(haptics, 2);
}

TEST_F(DamageTest, ReselectingACarMovesTheMirrorAndEffectsAndReloadsHealth) {
  BootPlaying();
  platform::GameObject* mirror = playerCar().RearMirrorCamera();
  ASSERT_TRUE(mirror);
  EXPECT_TRUE(mirror->GetTransform().IsChildOf(car().GetTransform()));
  core::Registry::SaveHealthLimit("car_muscle", 100);
  // The old car is left at 30, so the 100 expected at the end can only come from the new car's own
  // entry.
  health().SetPlayerHealth(30);
  // Taken while the old car is alive: it is freed at the end of the step.
  const platform::Ref<DeformableCar> old(car());
  std::string error;
  auto other = CarTemplate::Load("car_muscle", error);
  ASSERT_TRUE(other) << error;
  gm->SetCurrentCarId("car_muscle");
  playerCar().GetCarSelectionController()->SelectCar(other, "car_muscle");
  // The old car is freed during this step. The mirror and the smoke must have moved to the new car
  // by then, or they would be destroyed with it.
  engine.Step();
  EXPECT_TRUE(!old || old->IsPendingDestroy());
  ASSERT_TRUE(playerCar().RearMirrorCamera()) << "the mirror outlives the old car";
  EXPECT_TRUE(mirror->GetTransform().IsChildOf(car().GetTransform()));
  EXPECT_TRUE(Smoke().GetTransform().IsChildOf(car().GetTransform()));
  EXPECT_EQ(health().m_PlayerHealth(), 100) << "the new car brings its stored health";
}

// A restarted level shows the game manager's copy of the dents (as when the
// level first started), but only to the car it was taken from; another car
// shows its own stored dents.
class RestartDentsTest : public DamageTest {
 protected:
  // Zero for the other zones and the given weight for one.
  static core::Registry::BlendWeights Dents(ECarZone zone, int weight) {
    core::Registry::BlendWeights w{};
    w[size_t(zone)] = weight;
    return w;
  }
  // The BL and FL dents on the car in play after a restart with `carId`.
  std::pair<int, int> DentsAfterRestartWith(const std::string& carId) {
    core::Registry::SetRepairSystemSource([] { return true; });  // stored dents count only then
    // The values are chosen to tell the sources apart: 30 is what the level starts with and the
    // game manager copies, 70 is what the store holds later, and 50 in another zone belongs to the
    // second car.
    core::Registry::SaveCarBlendShape("car_basic", Dents(ECarZone::BL, 30));
    core::Registry::SaveCarBlendShape("car_muscle", Dents(ECarZone::FL, 50));
    BootPlaying();
    EXPECT_EQ(Dent(ECarZone::BL), 30);
    Hit(LevelLayers::Wall, Near(ECarZone::FR), 12);                           // this attempt's dent is lost
    core::Registry::SaveCarBlendShape("car_basic", Dents(ECarZone::BL, 70));  // the store moved on
    if (carId != "car_basic") {
      std::string error;
      auto other = CarTemplate::Load(carId, error);
      EXPECT_TRUE(other) << error;
      // Changes the template and the equipped id but spawns nothing; the new car appears only with
      // the restart below.
      gm->CurrentCar()->SetSourceTemplate(other);  // equipped in the shop meanwhile
      gm->SetShopEquippedCarId(carId);
    }
    gm->Restart(false);
    engine.RunFrames(2);
    EXPECT_TRUE(level().IsRestartedLevel());
    EXPECT_EQ(gm->CurrentCarId(), carId);
    // The hit at FR came after the copy was taken and was never claimed, so it must not show with
    // either car.
    EXPECT_EQ(Dent(ECarZone::FR), 0);
    return {Dent(ECarZone::BL), Dent(ECarZone::FL)};
  }
};

TEST_F(RestartDentsTest, TheSameCarComesBackWithTheCopy) {
  // 30 and not the 70 stored meanwhile: the copy wins for the car it was taken from.
  EXPECT_EQ(DentsAfterRestartWith("car_basic"), std::make_pair(30, 0));
}
TEST_F(RestartDentsTest, AnotherCarShowsItsOwnStoredDents) {
  // No dent at BL: the copy came from car_basic and must not be painted onto another car.
  EXPECT_EQ(DentsAfterRestartWith("car_muscle"), std::make_pair(0, 50));
}

// The rear-mirror camera rides on every car; when a car brings a camera of
// its own, that one goes, never the mirror, whichever stands lower.
TEST_F(DamageTest, ASecondCameraOnTheCarGoesButNeverTheRearMirror) {
  BootPlaying();
  platform::GameObject* mirror = playerCar().RearMirrorCamera();
  ASSERT_TRUE(mirror);
  ASSERT_TRUE(mirror->GetTransform().IsChildOf(car().GetTransform()));
  const float mirrorY = mirror->GetTransform().Position().y;
  // A camera above, below and level with the mirror, so a choice made by height would pick the
  // wrong one at least once.
  for (const float y : {mirrorY + 1.5f, mirrorY - 1.0f, mirrorY}) {
    SCOPED_TRACE(y - mirrorY);
    platform::GameObject& other = engine.CreateObject("DashCamera", &car().GetTransform());
    other.GetTransform().SetPosition({0, y, 0});
    other.AddComponent<platform::Camera>();
    // A Ref turns null when its object is destroyed, so it can be tested after the step where a
    // plain pointer would dangle.
    const platform::Ref<platform::GameObject> dash(other);
    // Announces the same car again, which makes the camera check run without spawning a new car.
    core::MessageBus::Publish(core::OnCarSelected(&car()));
    engine.Step();
    EXPECT_FALSE(dash) << "the car's own camera goes";
    ASSERT_TRUE(playerCar().RearMirrorCamera()) << "the mirror stays";
    EXPECT_TRUE(mirror->GetComponent<platform::Camera>()->Enabled());
  }
}

TEST_F(DamageTest, AReplacedTruckTakesItsTrailerWithIt) {
  Boot(1, "Truck");
  gm->SetCurrentCarId("Truck");
  // Held as a Ref taken before the swap, because the trailer is looked up through the car and that
  // car is about to go.
  const platform::Ref<platform::GameObject> trailer = car().HingedPart();
  ASSERT_TRUE(trailer) << "the trailer hangs beside the truck";
  std::string error;
  auto other = CarTemplate::Load("car_basic", error);
  ASSERT_TRUE(other) << error;
  gm->SetCurrentCarId("car_basic");
  playerCar().GetCarSelectionController()->SelectCar(other, "car_basic");
  // Checked before the step: destruction may wait until the end of the frame, but until then the
  // trailer must at least be inactive.
  EXPECT_TRUE(!trailer || !trailer->ActiveInHierarchy()) << "no longer a body on the car layer";
  engine.Step();
  EXPECT_FALSE(trailer) << "gone with its truck";
  int carBodies = 0;
  // Counts bodies on the car layer in the whole level, so a leftover truck or trailer would raise
  // the total above one.
  for (const platform::Rigidbody* body : level().Object().GetComponentsInChildren<platform::Rigidbody>(true))
    carBodies += body->Object().Layer() == LevelLayers::Car;
  EXPECT_EQ(carBodies, 1) << "only the new car";
}

}  // namespace
}  // namespace gameplay::testing
