/*
 * Builds all platform kits from one settings object and decides which Kits instance game code
 * gets. ScopedKits objects form a stack through g_Current, each remembering the one it replaced,
 * so they must be destroyed in reverse order of creation. With none installed, Current() builds a
 * fallback on first use.
 */
#include "platform/kits/kits.h"

namespace platform {

namespace {
Kits* g_Current = nullptr;  // innermost installed kits

std::unique_ptr<Kits>& Fallback() {
  static std::unique_ptr<Kits> fallback;
  return fallback;
}
}  // namespace

// The kits read m_Settings, not the parameter, which has been moved from by then. This relies on
// m_Settings being declared before them in the class.
Kits::Kits(KitsSettings settings, const KitSinks& sinks)
    : m_Settings(std::move(settings)),
      m_Ads(m_Settings.ads, m_Settings.seed, sinks.ads),
      m_Publisher(m_Settings.publisherAnalytics, sinks.publisherAnalytics),
      m_Analytics(m_Settings.mobileAnalytics, sinks.mobileAnalytics),
      m_Crashes(m_Settings.crashReporter, sinks.crashReporter),
      m_Social(m_Settings.socialAppEvents, sinks.socialAppEvents),
      m_Attribution(m_Settings.attribution, sinks.attribution) {}

std::unique_ptr<Kits> Kits::FromFiles(const std::filesystem::path& settingsFile,
                                      const std::filesystem::path& sinkDirectory,
                                      const std::filesystem::path& sharedSinkFile) {
  return std::make_unique<Kits>(KitsSettings::Load(settingsFile), sharedSinkFile.empty()
                                                                      ? KitSinks::PerKit(sinkDirectory)
                                                                      : KitSinks::Shared(sharedSinkFile));
}

Kits& Kits::Current() {
  if (g_Current) return *g_Current;
  auto& fallback = Fallback();
  if (!fallback) fallback = std::make_unique<Kits>();
  return *fallback;
}

// References taken earlier from the fallback dangle after this.
void Kits::ResetFallback() { Fallback().reset(); }

void Kits::Tick(float unscaledDt) {
  m_Ads.Tick(unscaledDt);
  m_Social.Tick(unscaledDt);
  m_Analytics.Tick(unscaledDt);
}

ScopedKits::ScopedKits(Kits& kits) : m_Previous(g_Current) { g_Current = &kits; }
ScopedKits::~ScopedKits() { g_Current = m_Previous; }

}  // namespace platform
