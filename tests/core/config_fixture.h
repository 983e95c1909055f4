#pragma once
// A Config wired to a kit of its own, fed whole documents.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/config.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/kits/remote_config.h"

namespace core::testing {

using Values = std::map<std::string, std::string>;

inline std::string Document(const Values& values) { return nlohmann::json(values).dump(); }

class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest() : m_Current(m_Kit) {
    platform::ClearMainThreadQueue();
    Config::ResetForTests();
  }
  ~ConfigTest() override {
    Config::ResetForTests();
    platform::ClearMainThreadQueue();
  }

  // Delivers one configuration; Config reads it on the drain.
  void Load(const Values& values) {
    Config::Instance();  // subscribed before the announcement
    m_Kit.LoadFromText(Document(values), "test");
    platform::DrainMainThreadQueue();
  }

  Config& config() { return Config::Instance(); }

  platform::RemoteConfigKit m_Kit;
  platform::RemoteConfigKit::ScopedCurrent m_Current;
};

}  // namespace core::testing
