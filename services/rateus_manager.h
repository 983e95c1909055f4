#pragma once
// When the game asks the player for a rating, and what a rating does: the
// prompt comes on the configured level numbers until one rating has been
// given; four or five stars then open the game's store page.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace services {

// The rating dialog as the rule drives it (the main menu's rate-us panel).
class IRateusDialog {
 public:
  virtual ~IRateusDialog() = default;
  // Resets and shows the dialog; clears its rating callback.
  virtual void Open() = 0;
  virtual void SetOnRatingGiven(std::function<void(int stars)> callback) = 0;
  // Hides it without a report.
  virtual void Close() = 0;
};

class RateusManager {
 public:
  static constexpr std::string_view GooglePlayUrl = "market://details?id=com.kerbside.game";

  static RateusManager& Instance();
  // Back to a manager just created, with no dialog.
  static void ResetForTests();

  // The level numbers of the prompt; the game manager puts the remote list
  // here once the configuration has been read.
  std::shared_ptr<const std::vector<int>> m_RateUsLevels;

  // Where the dialog is found when a prompt is due; none: no prompt.
  void SetDialogSource(std::function<IRateusDialog*()> source) { m_DialogSource = std::move(source); }

  void CheckRateus();
  void OnRatingGiven(int rating);
  void UpdateRateusLevels(std::shared_ptr<const std::vector<int>> rateUsLevels);
  void CloseRateus();

 private:
  RateusManager();
  IRateusDialog* Dialog() const { return m_DialogSource ? m_DialogSource() : nullptr; }

  std::function<IRateusDialog*()> m_DialogSource;
};

}  // namespace services
