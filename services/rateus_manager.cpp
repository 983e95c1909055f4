/*
 * Decides at a level check whether to show the rating dialog, and handles the answer. CheckRateus
 * passes three gates in turn: no rating stored yet, the current level in the list, and a dialog
 * from the source. The answer returns through a callback to OnRatingGiven, which stores the flag
 * that closes the first gate.
 */
#include "services/rateus_manager.h"

#include <algorithm>

#include "core/registry.h"
#include "platform/system/application.h"

namespace services {

namespace {
std::shared_ptr<const std::vector<int>> BuiltInLevels() {
  return std::make_shared<const std::vector<int>>(std::vector<int>{3, 12, 22});
}
}  // namespace

RateusManager::RateusManager() : m_RateUsLevels(BuiltInLevels()) {}

RateusManager& RateusManager::Instance() {
  static RateusManager instance;
  return instance;
}

void RateusManager::ResetForTests() {
  RateusManager& m = Instance();
  m.m_RateUsLevels = BuiltInLevels();
  m.m_DialogSource = nullptr;
}

void RateusManager::CheckRateus() {
  if (!m_RateUsLevels || core::Registry::RateusGiven()) return;
  const int level = core::Registry::CurrentLevelNo();
  if (std::find(m_RateUsLevels->begin(), m_RateUsLevels->end(), level) == m_RateUsLevels->end()) return;
  IRateusDialog* dialog = Dialog();
  if (!dialog) return;
  // Open clears the rating callback, so it has to be set afterwards; in the other order the answer
  // would be lost.
  dialog->Open();
  dialog->SetOnRatingGiven([this](int stars) { OnRatingGiven(stars); });
}

void RateusManager::OnRatingGiven(int rating) {
  core::Registry::SetRateusGiven(true);
  core::Registry::Save();
  if (rating > 3) platform::Application::OpenURL(GooglePlayUrl);
}

void RateusManager::UpdateRateusLevels(std::shared_ptr<const std::vector<int>> rateUsLevels) {
  if (rateUsLevels) m_RateUsLevels = std::move(rateUsLevels);
}

void RateusManager::CloseRateus() {
  if (IRateusDialog* dialog = Dialog()) dialog->Close();
}

}  // namespace services
