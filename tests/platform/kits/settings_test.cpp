/*
 * Checks how kit settings are read from JSON: that values land in the right fields, and that bad,
 * unknown, oversized or missing input ends in defaults plus a log line. A test makes a LogCapture
 * first, then calls Parse on text or Load on a path, and compares the returned settings with the
 * captured lines. Two outcomes are kept apart: an error that also goes into the problems list, and
 * a warning that leaves the settings usable. No state is carried from one test to the next.
 */
#include "platform/kits/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "tests/support/source_dir.h"

namespace platform {
namespace {

// A label handed to Parse next to the text; no test here opens a file of this name. The checks
// search for it in messages, to prove that a log line says which file it is about.
constexpr const char* kFile = "test/kits.json";

TEST(KitsSettings, ShippedFileReadsCleanly) {
  // Made before the load, so that lines logged while reading are caught.
  LogCapture log;
  const KitsSettings s = KitsSettings::Load(std::filesystem::path(KERBSIDE_SOURCE_DIR) / "data/kits.json");
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_FALSE(s.ads.appKey.empty()) << "the file is the mediation key's one home";
  EXPECT_TRUE(s.ads.throws.empty());
}

// Neighbouring numbers differ (load times 4, 5 and 7, fill rates 0.25, 0.5 and 0.75), so a value
// stored in the wrong sibling field shows up as a mismatch.
TEST(KitsSettings, EveryFieldLandsInItsOwnSetting) {
  LogCapture log;
  const KitsSettings s = KitsSettings::Parse(R"({
    "seed": 7,
    "ads": {
      "appKey": "0123456ab", "mediationName": "M", "initDelaySeconds": 3, "initSucceeds": false,
      "banner": {"loadSeconds": 4, "fillRate": 0.25, "autoClickSeconds": 9},
      "interstitial": {"loadSeconds": 5, "fillRate": 0.5, "durationSeconds": 6},
      "rewarded": {"loadSeconds": 7, "fillRate": 0.75, "durationSeconds": 8, "result": "skipped"},
      "impression": {"adNetwork": "N", "instanceName": "I", "revenue": null, "precision": "P"},
      "throws": {"showRewardedVideo": true, "hideBanner": false, "hookBannerClicked": true}
    },
    "publisherAnalytics": {"up": false, "userId": "u", "throws": {"transaction": true}},
    "mobileAnalytics": {"dependencies": "updateRequired", "checkSeconds": 2, "collectionEnabled": false},
    "crashReporter": {"throws": {"setUserId": true}},
    "socialAppEvents": {"initSucceeds": false, "initDelaySeconds": 1, "initFailures": 2},
    "attribution": {"throws": {"trackEvent": true}}
  })",
                                             kFile);
  // An empty log also proves that every name used in the text is a known field, since an unknown
  // one would be warned about.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.ads.appKey, "0123456ab");
  EXPECT_EQ(s.ads.mediationName, "M");
  EXPECT_EQ(s.ads.initDelaySeconds, 3);
  EXPECT_FALSE(s.ads.initSucceeds);
  EXPECT_EQ(s.ads.banner.loadSeconds, 4);
  // Exact comparison works here because 0.25, 0.5 and 0.75 have exact binary forms.
  EXPECT_EQ(s.ads.banner.fillRate, 0.25);
  EXPECT_EQ(s.ads.banner.autoClickSeconds, 9);
  EXPECT_EQ(s.ads.interstitial.loadSeconds, 5);
  EXPECT_EQ(s.ads.interstitial.fillRate, 0.5);
  EXPECT_EQ(s.ads.interstitial.durationSeconds, 6);
  EXPECT_EQ(s.ads.rewarded.loadSeconds, 7);
  EXPECT_EQ(s.ads.rewarded.fillRate, 0.75);
  EXPECT_EQ(s.ads.rewarded.durationSeconds, 8);
  EXPECT_EQ(s.ads.rewarded.result, RewardedVideoResult::Skipped);
  EXPECT_EQ(s.ads.impression.adNetwork, "N");
  EXPECT_EQ(s.ads.impression.instanceName, "I");
  // A JSON null is a legal revenue and means no value; the text "lots" in the bad-field test is an
  // error instead.
  EXPECT_FALSE(s.ads.impression.revenue.has_value());
  EXPECT_EQ(s.ads.impression.precision, "P");
  // Switches set to true are kept by name. hideBanner was given as false, so it is absent here
  // although it was read without complaint.
  EXPECT_EQ(s.ads.throws, (ThrowSwitches{"hookBannerClicked", "showRewardedVideo"}));
  EXPECT_FALSE(s.publisherAnalytics.up);
  EXPECT_EQ(s.publisherAnalytics.userId, "u");
  EXPECT_EQ(s.publisherAnalytics.throws, ThrowSwitches{"transaction"});
  EXPECT_EQ(s.mobileAnalytics.dependencies, DependencyStatus::UpdateRequired);
  EXPECT_EQ(s.mobileAnalytics.checkSeconds, 2);
  EXPECT_FALSE(s.mobileAnalytics.collectionEnabled);
  EXPECT_EQ(s.crashReporter.throws, ThrowSwitches{"setUserId"});
  EXPECT_FALSE(s.socialAppEvents.initSucceeds);
  EXPECT_EQ(s.socialAppEvents.initDelaySeconds, 1);
  EXPECT_EQ(s.socialAppEvents.initFailures, 2u);
  EXPECT_EQ(s.attribution.throws, ThrowSwitches{"trackEvent"});
}

// One bad field: one error naming the file and the field; that field keeps its
// default and its neighbours are still read.
TEST(KitsSettings, BadFieldIsNamedAndFallsBackAlone) {
  // Compared with the result below, so the test does not repeat the default numbers and survives a
  // change to them.
  const AdsSettings defaults;
  // A text with one bad field, and the full dotted path the message must give for it. Every text
  // also sets ads.rewarded.durationSeconds to 3 as the good neighbour. A section of the wrong
  // kind, such as "banner": 3, is reported under its own path and not under its members.
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"ads": {"rewarded": {"fillRate": 1.5, "durationSeconds": 3}}})", "ads.rewarded.fillRate"},
      {R"({"ads": {"initDelaySeconds": -1, "rewarded": {"durationSeconds": 3}}})", "ads.initDelaySeconds"},
      {R"({"ads": {"rewarded": {"result": "won", "durationSeconds": 3}}})", "ads.rewarded.result"},
      {R"({"ads": {"banner": 3, "rewarded": {"durationSeconds": 3}}})", "ads.banner"},
      {R"({"ads": {"throws": {"showRewardedVideo": "yes"}, "rewarded": {"durationSeconds": 3}}})",
       "ads.throws.showRewardedVideo"},
      {R"({"ads": {"impression": {"revenue": "lots"}, "rewarded": {"durationSeconds": 3}}})",
       "ads.impression.revenue"},
      {R"({"seed": -4, "ads": {"rewarded": {"durationSeconds": 3}}})", "seed"},
      {R"({"mobileAnalytics": {"dependencies": 7}, "ads": {"rewarded": {"durationSeconds": 3}}})",
       "mobileAnalytics.dependencies"},
      {R"({"publisherAnalytics": {"up": "true"}, "ads": {"rewarded": {"durationSeconds": 3}}})",
       "publisherAnalytics.up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    LogCapture log;
    const KitsSettings s = KitsSettings::Parse(c.json, kFile);
    // Must stop the test on failure, because the lines below index element 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(kFile), std::string::npos) << log.Lines()[0].text;
    // The quotes are part of the search, so the whole path has to match: a message naming just
    // "fillRate" would not pass for "ads.rewarded.fillRate".
    EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + c.field + "\""), std::string::npos)
        << log.Lines()[0].text;
    ASSERT_EQ(s.problems.size(), 1u);  // the start-up check refuses the file with this line
    EXPECT_NE(s.problems[0].find(std::string(kFile) + ": field \"" + c.field + "\""), std::string::npos)
        << s.problems[0];
    EXPECT_EQ(s.ads.rewarded.durationSeconds, 3);  // the neighbour still counts
    // These defaults hold for every case: the field is either the bad one, which falls back, or is
    // not mentioned in the text.
    EXPECT_EQ(s.ads.rewarded.fillRate, defaults.rewarded.fillRate);
    EXPECT_EQ(s.ads.rewarded.result, defaults.rewarded.result);
    EXPECT_EQ(s.ads.initDelaySeconds, defaults.initDelaySeconds);
    EXPECT_TRUE(s.ads.throws.empty());
    EXPECT_TRUE(s.publisherAnalytics.up);
  }
}

TEST(KitsSettings, UnreadableTextGivesOneErrorAndAllDefaults) {
  // Four ways to fail as a whole: a syntax error, valid JSON whose root is not an object, empty
  // text, and a number too large for a double (the limit is near 1.8e308). In the first, the 9
  // stands before the stray comma and must still be dropped, so nothing is kept from a half-read
  // text.
  const char* cases[] = {R"({"ads": {"initDelaySeconds": 9,,}})", "[1, 2]", "",
                         R"({"ads": {"initDelaySeconds": 1e400}})"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    const KitsSettings s = KitsSettings::Parse(text, kFile);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(kFile), std::string::npos);
    EXPECT_EQ(s.ads.initDelaySeconds, AdsSettings{}.initDelaySeconds);
  }
}

TEST(KitsSettings, WaitsBeyondTenMinutesAreCutWithALineNamingTheField) {
  LogCapture log;
  // 1e308 is huge but still fits a double, so it parses and reaches the range check, unlike 1e400
  // above. Exactly 600 sits on the limit and passes unchanged, which is why two warnings are
  // expected and not three.
  const KitsSettings s = KitsSettings::Parse(
      R"({"ads": {"rewarded": {"durationSeconds": 1e308}, "interstitial": {"durationSeconds": 600},
                  "banner": {"autoClickSeconds": 1e30}}})",
      kFile);
  EXPECT_EQ(s.ads.rewarded.durationSeconds, kMaxKitSeconds);
  EXPECT_EQ(s.ads.interstitial.durationSeconds, 600);
  EXPECT_EQ(s.ads.banner.autoClickSeconds, kMaxKitSeconds);
  ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("\"ads.rewarded.durationSeconds\" is above 600 seconds; cut to 600"));
  EXPECT_TRUE(log.Contains("\"ads.banner.autoClickSeconds\""));
  // A cut value is a warning and not a problem, so it does not make the start-up check refuse the
  // file.
  EXPECT_TRUE(s.problems.empty());  // usable as cut
}

TEST(KitsSettings, UnknownFieldIsWarnedByItsPath) {
  LogCapture log;
  // Field names are case-sensitive: "fillrate" is not fillRate. The result is dropped because the
  // warnings are what is tested.
  KitsSettings::Parse(R"({"ads": {"rewarded": {"fillrate": 0.5}, "throws": {"showRewarded": true}}})", kFile);
  ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("\"ads.rewarded.fillrate\""));
  EXPECT_TRUE(log.Contains("\"ads.throws.showRewarded\""));
}

// A mediation key must not reach the log or the problems list, even when the text around it cannot
// be parsed. Code that forwards a parser message or quotes a rejected value would break this.
TEST(KitsSettings, MediationKeyIsNeverEchoed) {
  struct Case {
    const char* json;
    const char* key;
  };
  // The first text is valid JSON with a key that is refused. The second ends inside the key's
  // string. The third has a raw line break in the string, which JSON forbids; it is an ordinary
  // literal so that \n becomes a real line break.
  const Case cases[] = {
      {R"({"ads": {"appKey": "SECRETKEY1234"}})", "SECRETKEY1234"},  // wrong form
      // Broken text around the key: the parser's own message would quote it.
      {R"({"ads": {"appKey": "b5e7d9f01)", "b5e7d9f01"},
      {"{\"ads\": {\"appKey\": \"b5e7d9f01\n\"}}", "b5e7d9f01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    const KitsSettings s = KitsSettings::Parse(c.json, kFile);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.find(c.key), std::string::npos) << log.Lines()[0].text;
    // A refused key is dropped, so later code sees the same empty key as when none was given.
    EXPECT_TRUE(s.ads.appKey.empty()) << "a bad key is no key";
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].find(c.key), std::string::npos) << s.problems[0];
  }
}

TEST(KitsSettings, MissingFileWarnsAndGivesDefaults) {
  LogCapture log;
  const auto path = std::filesystem::temp_directory_path() / "kerbside_no_such_kits.json";
  // Clears a leftover file of that name; remove does not fail when there is none.
  std::filesystem::remove(path);
  const KitsSettings s = KitsSettings::Load(path);
  ASSERT_EQ(log.Lines().size(), 1u);
  // A missing file is milder than a broken one: a warning here, an error in the tests above.
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains(path.string()));
  EXPECT_TRUE(s.ads.appKey.empty()) << "no key is built in";
}

}  // namespace
}  // namespace platform
