#pragma once
// Debug options set by name from the command line (--debug NAME=VALUE) and
// scripts (debug NAME=VALUE). NAME is an option's name in the F1 panel,
// spaces and case ignored ("Level", "Coins", "ResetData", "ResolutionPreset");
// a button takes no value ("debug Fail"). A choice takes its index or its name.
#include <string>

namespace app {

struct DebugSetting {
  std::string name;
  std::string value;  // empty for a button
};

// "NAME" or "NAME=VALUE"; false when the name is empty.
bool ParseDebugSetting(const std::string& text, DebugSetting& out);
// Sets or presses the option; on failure returns false with a message.
bool ApplyDebugSetting(const DebugSetting& setting, std::string& error);

}  // namespace app
