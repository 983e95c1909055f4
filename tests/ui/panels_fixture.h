#pragma once
// The screens with the dialogs over them, each test starting from a fresh
// rate-us rule and full volume.
#include "platform/system/audio.h"
#include "services/rateus_manager.h"
#include "tests/ui/screens_fixture.h"

namespace ui::testing {

class PanelsTest : public ScreensTest {
 protected:
  PanelsTest() { ResetPanelGlobals(); }
  ~PanelsTest() override { ResetPanelGlobals(); }

  static void ResetPanelGlobals() {
    services::RateusManager::ResetForTests();
    platform::AudioListener::ResetForTests();
  }

  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

}  // namespace ui::testing
