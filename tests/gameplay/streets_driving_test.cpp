// The street pieces inside the whole driving scene: lanes compare with the car
// as it is now, and road coins pay the game once each.
#include <gtest/gtest.h>

#include <algorithm>

#include "driving_fixture.h"
#include "gameplay/collectible.h"
#include "gameplay/traffic.h"
#include "platform/physics/collider.h"
#include "tests/support/alloc_counter.h"

namespace gameplay::testing {
namespace {

using platform::Vec3;

// Adds lookups for the coins, the car's collider and the recorded pickup events to the driving
// scene. They search again at each call, so their results follow whichever level is booted.
class StreetsDrivingTest : public DrivingTest {
 protected:
  // The argument true takes in inactive objects as well. Without it the coins that are switched
  // off could not be found and checked.
  std::vector<Collectible*> Coins() { return level().Object().GetComponentsInChildren<Collectible>(true); }
  platform::Collider& CarCollider() { return *car().GetComponent<platform::Collider>(); }
  int CoinPickupEvents() {
    int n = 0;
    for (const auto& r : kits->Publisher().Recorder().Records())
      n += r.call == "customEvent" && r.args.value("name", "") == "coin_pickup";
    return n;
  }
};

TEST_F(StreetsDrivingTest, ALaneHoldsTheCarsBehindTheCarWhereItIsNowNotWhereTheLevelStarted) {
  Boot(15);
  Play();
  auto* lane = level().Object().GetComponentInChildren<StraightTrafficController>();
  ASSERT_TRUE(lane);
  // The lane runs along z 16 from x -30 to 30; the level starts at the origin.
  for (int i = 0;
       i < 60 * 30 && (lane->ActiveCars().empty() || lane->ActiveCars()[0]->GetTransform().Position().x < 3);
       ++i)
    engine.Step();
  // The loop also ends after 1800 frames, or 30 seconds, so the lane may still be empty here and
  // the access below needs this check.
  ASSERT_FALSE(lane->ActiveCars().empty());
  const float x = lane->ActiveCars()[0]->GetTransform().Position().x;
  ASSERT_GE(x, 3) << "past the start point, which would let it go";
  // The player's car goes 4 ahead of the lane car and beside the lane, at z 12 against 16. With
  // the lane car at x 3 the player is at 7, so it is not yet past, whereas measured from the start
  // at x 0 it would be.
  body().SetPosition({x + 4, 0, 12});
  engine.Step();
  lane->PauseTraffic();
  EXPECT_FALSE(lane->ActiveCarTweens()[0].IsPlaying()) << "not yet past the car";
  lane->ResumeTraffic();
}

TEST_F(StreetsDrivingTest, CoinsAreGoneWhileTheSwitchIsUnsetOrOff) {
  for (const char* value : {"", "0"}) {
    if (*value) Remote({{"v1.4_useCollectableMoney", value}});
    Boot(10);
    // The count keeps the loop below from passing merely because no coins were found.
    ASSERT_EQ(Coins().size(), 3u);
    for (Collectible* c : Coins())
      EXPECT_FALSE(c->Object().ActiveInHierarchy()) << "switch '" << value << "'";
    engine.DestroyImmediate(*scene);
    // The fixture's pointer would otherwise still refer to the destroyed scene when the next value
    // boots a new one.
    scene = nullptr;
  }
}

TEST_F(StreetsDrivingTest, ACoinPaysOnceEvenWhenASecondCarColliderEntersAndIsGoneTwoSecondsLater) {
  Remote({{"v1.4_useCollectableMoney", "1"}});
  Boot(10);
  Play();
  Collectible& coin = *Coins()[0];
  ASSERT_TRUE(coin.Object().ActiveInHierarchy());
  EXPECT_TRUE(coin.IsSpinning());
  const int before = gm->CoinCount();

  // A second collider on the car's layer, as a hinged part would be.
  platform::GameObject& part = engine.CreateObject("Part", &car().GetTransform());
  part.SetLayer(car().Object().Layer());
  auto& partBox = part.AddComponent<platform::BoxCollider>();
  platform::GameObject& other = engine.CreateObject("Other");
  auto& otherBox = other.AddComponent<platform::BoxCollider>();

  coin.OnTriggerEnter(otherBox);
  EXPECT_FALSE(coin.IsPickedUp()) << "not a player-car layer";
  coin.OnTriggerEnter(CarCollider());
  // The part shares the car's layer, so it would qualify for a reward by itself; what stops it is
  // that the coin has already been picked up.
  coin.OnTriggerEnter(partBox);
  EXPECT_EQ(gm->CoinCount(), before + Collectible::kDefaultReward);
  EXPECT_EQ(core::Registry::CoinCount(), before + Collectible::kDefaultReward) << "stored";
  EXPECT_EQ(CoinPickupEvents(), 1);
  EXPECT_FALSE(coin.GetComponent<platform::Collider>()->Enabled()) << "its trigger is off";
  EXPECT_EQ(coin.GetTransform().Parent(), &car().GetTransform()) << "rides with the car";

  // A Ref turns false once its object is destroyed, whereas the plain reference must not be used
  // after that.
  platform::Ref<Collectible> ref(coin);
  engine.RunFrames(114);
  EXPECT_TRUE(ref) << "still rising and dropping at 1.9 s";
  // 114 frames are 1.9 s and these bring it to 126, or 2.1 s, so the coin has to go within the 0.2
  // s around the two-second mark.
  engine.RunFrames(12);
  EXPECT_FALSE(ref) << "gone after its two moves";
}

TEST_F(StreetsDrivingTest, TheRemoteRewardIsReadAtEachPickUp) {
  Remote({{"v1.4_useCollectableMoney", "1"}, {"v1.4_coinReward", "70"}});
  Boot(10);
  Play();
  const int before = gm->CoinCount();
  Coins()[0]->OnTriggerEnter(CarCollider());
  Coins()[1]->OnTriggerEnter(CarCollider());
  // Two coins at the remote reward of 70 make 140, so the remote value replaces the default for
  // both.
  EXPECT_EQ(gm->CoinCount(), before + 140);
  EXPECT_EQ(CoinPickupEvents(), 2);
}

TEST_F(StreetsDrivingTest, AFrameOfWalkingDrivingAndSwingingStreetsAllocatesNothingBetweenSpawns) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build";
  Boot(20);
  Play();
  auto* lane = level().Object().GetComponentInChildren<StraightTrafficController>();
  ASSERT_TRUE(lane);
  // Just after a spawn, the next one is at least two seconds off.
  const size_t cars = lane->ActiveCars().size();
  for (int i = 0; i < 60 * 20 && lane->ActiveCars().size() == cars; ++i) engine.Step();
  ASSERT_NE(lane->ActiveCars().size(), cars);
  // These five frames keep the spawn's own allocations out of the count. Together with the 60
  // measured ones they last about 1.1 s, well short of the next spawn.
  engine.RunFrames(5);
  size_t allocations = 0;
  {
    testsupport::AllocCounter counter;
    engine.RunFrames(60);
    // The count is copied out while the counter is still alive and checked after its block, so the
    // check itself is not measured.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace gameplay::testing
