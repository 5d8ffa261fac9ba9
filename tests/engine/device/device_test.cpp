/*
 * Checks the two device implementations and the rule that picks the language from locale
 * variables. The null device keeps a list of the requests made to it next to the current settings,
 * so a test can read both the history and the outcome. For both devices, a requested render
 * resolution and the screen size are separate values, and changing one must not touch the other.
 * The locale rule is a plain function of three strings and is run over a table of cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/desktop_device.h"
#include "engine/device/null_device.h"
#include "tests/support/test_names.h"

using engine::device::DesktopDevice;
using engine::device::DeviceRequest;
using engine::device::NullDevice;
using engine::device::ResolutionRequest;

TEST(NullDevice, RecordsEveryRequestInOrderAndReportsTheSettings) {
  NullDevice device;
  EXPECT_EQ(device.ScreenWidth(), 1920);
  EXPECT_EQ(device.ScreenHeight(), 1080);
  // Empty until the first request, so "never asked" differs from any real resolution.
  EXPECT_FALSE(device.LastResolutionRequest().has_value());

  device.SetQualityLevel(2);
  device.RequestResolution(800, 450, 30);
  device.SetVSyncCount(0);
  device.SetTargetFrameRate(30);
  device.RequestResolution(960, 540, 60);

  // Both resolution requests stay in the list, in their places between the others; only
  // LastResolutionRequest narrows them down to the newest.
  std::vector<DeviceRequest> expected{
      DeviceRequest::QualityLevel(2), DeviceRequest::Resolution(800, 450, 30),
      DeviceRequest::VSyncCount(0), DeviceRequest::TargetFrameRate(30),
      DeviceRequest::Resolution(960, 540, 60)};
  EXPECT_EQ(device.Requests(), expected);
  EXPECT_EQ(device.QualityLevel(), 2);
  EXPECT_EQ(device.VSyncCount(), 0);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  EXPECT_EQ(device.LastResolutionRequest(), (ResolutionRequest{960, 540, 60}));
  // A resolution request is a render resolution, not a new screen.
  EXPECT_EQ(device.ScreenWidth(), 1920);
  EXPECT_EQ(device.ScreenHeight(), 1080);

  device.SetScreenSize(1024, 768);
  device.SetSystemLanguageJapanese(true);
  EXPECT_EQ(device.ScreenWidth(), 1024);
  EXPECT_EQ(device.ScreenHeight(), 768);
  EXPECT_TRUE(device.SystemLanguageIsJapanese());
}

TEST(DesktopDevice, KeepsTheWindowSizeAndTheLastResolutionRequest) {
  DesktopDevice device(1280, 720);
  device.SetScreenSize(2340, 1080);
  device.RequestResolution(975, 450, 60);
  EXPECT_EQ(device.ScreenWidth(), 2340);
  EXPECT_EQ(device.ScreenHeight(), 1080);
  EXPECT_EQ(device.LastResolutionRequest(), (ResolutionRequest{975, 450, 60}));
}

// The values stand in order of precedence. A null pointer means the variable is unset, and an
// empty string means it is set to nothing.
struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  bool japanese;
};

class Locale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, FirstSetVariableDecidesWhetherTheLanguageIsJapanese) {
  const LocaleCase& c = GetParam();
  // The null checks below are needed because streaming a null char pointer is undefined.
  EXPECT_EQ(engine::device::LocaleIsJapanese(c.lcAll, c.lcMessages, c.lang), c.japanese)
      << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
      << (c.lang ? c.lang : "-");
}

// Empty values are passed over like unset ones, but a filled one settles the matter: en_GB in the
// first place beats Japanese in both others. "ja" alone is enough, while "jam_JM" shows that
// merely starting with those letters is not.
INSTANTIATE_TEST_SUITE_P(Cases, Locale,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "ja_JP.UTF-8", true},
                                           LocaleCase{nullptr, nullptr, "ja", true},
                                           LocaleCase{"", "", "ja_JP.eucJP", true},
                                           LocaleCase{nullptr, "ja_JP.UTF-8", "en_US.UTF-8", true},
                                           LocaleCase{"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8",
                                                      false},
                                           LocaleCase{"ja_JP.UTF-8", "en_US.UTF-8", "C", true},
                                           LocaleCase{nullptr, nullptr, "jam_JM", false},
                                           LocaleCase{nullptr, nullptr, "C.UTF-8", false},
                                           LocaleCase{nullptr, nullptr, nullptr, false}),
                         [](const ::testing::TestParamInfo<LocaleCase>& inputInfo) {
                           // Test names must be unique within the suite, so unset and empty get
                           // different words; otherwise cases that differ only in that would
                           // collide.
                           auto var = [](const char* inputValue) {
                             if (!inputValue) return std::string("unset");
                             if (!*inputValue) return std::string("empty");
                             return testing_support::NamePart(inputValue);
                           };
                           const LocaleCase& c = inputInfo.param;
                           return "All_" + var(c.lcAll) + "_Messages_" + var(c.lcMessages) +
                                  "_Lang_" + var(c.lang);
                         });
