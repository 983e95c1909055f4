/*
 * Registers the developer controls as pairs of small callbacks that read and write live game
 * state. Getters ask the registry or the game manager on each call, so no value is cached here.
 * Most setters go through the current game manager and do nothing while there is none.
 */
#include "services/debug_options.h"

#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "core/resolution_preset.h"
#include "platform/debug/options.h"
#include "platform/store/store.h"

namespace services {

namespace {
// Looked up anew on every use, so the registered callbacks never hold a pointer to a manager that
// has since been replaced.
core::GameManager* Manager() { return core::GameManager::Instance(); }
}  // namespace

void GameDebugOptions::Register() {
  using platform::DebugOptions;
  DebugOptions::AddInt(
      "Set Level", "Level", [] { return core::Registry::CurrentLevelNo(); },
      [](int level) {
        if (core::GameManager* gm = Manager()) gm->GoTo(level, -1, false);
      },
      platform::DebugOptionRange{double(kLevelMin), double(kLevelMax)});
  DebugOptions::AddInt(
      "Set Coins", "Coins", [] { return core::Registry::CoinCount(); },
      [](int coins) {
        if (core::GameManager* gm = Manager()) gm->UpdateCoins(coins, true);
      });
  DebugOptions::AddButton("Level", "ProgressGame", [] {
    if (core::GameManager* gm = Manager()) gm->ProgressGame();
  });
  DebugOptions::AddButton("Level", "Fail", [] {
    if (core::GameManager* gm = Manager()) gm->GameOver();
  });
  // Works on the store directly, so it needs no game manager.
  DebugOptions::AddButton("Settings", "Reset Data", [] { platform::Store::Current().DeleteAll(); });
  DebugOptions::AddButton("Settings", "Restart", [] {
    if (core::GameManager* gm = Manager()) gm->Restart(false);
  });
  // The choice travels as a position in this list and is cast straight to the enum, so the labels
  // must keep the enum's order.
  DebugOptions::AddChoice(
      "Screen", "ResolutionPreset",
      {"None", "SS_621x1104", "SS_621x1344", "SS_1024x1366", "P_1200x1600", "P_1200x1500", "P_1080x1920",
       "P_886x1920", "V_768x1024", "V_1280x1600"},
      [] { return int(core::GameManager::ResolutionPreset()); },
      [](int preset) { core::GameManager::SetResolutionPreset(core::ResolutionPreset(preset)); });
}

}  // namespace services
