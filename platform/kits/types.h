#pragma once
// Small types shared by the simulated platform kits and their settings.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// What a rewarded video reports when it ends. The numbers are the kit's own.
enum class RewardedVideoResult { Failed = 0, Skipped = 1, Finished = 2 };

// Outcome of the mobile analytics service's dependency check.
enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled, Other };

std::string_view RewardedVideoResultName(RewardedVideoResult result);  // "failed", ...
std::string_view DependencyStatusName(DependencyStatus status);        // "Available", ...

// Thrown by a kit call whose "throws" switch is on in the kits settings, so
// that the game's guards around kit calls can be exercised.
class KitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
