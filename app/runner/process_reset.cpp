/*
 * Gathers the static resets of the core, gameplay, services and platform classes in one call. The
 * session's destructor does not make this call, so code that runs several sessions in a process
 * has to make it between them. A new static that outlives a session needs its reset added here.
 */
#include "app/runner/process_reset.h"

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/flow/intro.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/engine/screen.h"
#include "platform/system/audio.h"
#include "services/analytics.h"
#include "services/firebase_manager.h"
#include "services/rateus_manager.h"

namespace app {

void ResetGameStatics() {
  platform::ClearMainThreadQueue();
  core::MessageBus::ResetForTests();
  core::Registry::ResetForTests();
  core::Config::ResetForTests();
  core::Intro::ResetForTests();
  core::GameManager::ResetStaticsForTests();
  gameplay::CameraManager::ResetForTests();
  services::Analytics::ResetForTests();
  services::FirebaseManager::ResetForTests();
  services::RateusManager::ResetForTests();
  platform::AudioListener::ResetForTests();
  platform::Random::ResetForTests();
  platform::Screen::ResetForTests();
}

}  // namespace app
