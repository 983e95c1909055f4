/*
 * Checks how a singleton lookup finds, caches and finds again a component as an engine and its
 * objects come and go. The single test moves through those stages in order, so each expectation
 * builds on the state left by the one before.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace core {
namespace {

class Manager : public Singleton<Manager> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Manager::ResetForTests(); }
  void TearDown() override { Manager::ResetForTests(); }
};

TEST_F(SingletonTest, FindsCachesAndLooksAgainAfterDestruction) {
  EXPECT_EQ(Manager::Instance(), nullptr) << "no engine: nothing to find";
  platform::Engine engine;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(engine.ObjectCount(), 0u) << "never creates one";

  platform::GameObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  Manager& first = hidden.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &first) << "inactive objects count";

  platform::GameObject& other = engine.CreateObject("other");
  Manager& second = other.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &first) << "cached";

  // The lookup has answered with first until now; once that object is destroyed it must move on to
  // second, not return the stale pointer.
  engine.Destroy(hidden);
  engine.Step();
  EXPECT_EQ(Manager::Instance(), &second);
}

}  // namespace
}  // namespace core
