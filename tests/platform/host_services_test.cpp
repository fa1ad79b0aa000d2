// SPDX-License-Identifier: MIT
#include "kestrance/platform/host_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace kestrance::platform {
namespace {

// Checks the host services that the whole process shares and the defaults that serve while no host
// is installed. Installing a host returns the one it replaces, or null if the defaults were
// serving, and installing null brings the defaults back. That state outlives a test, so the
// fixture resets it in TearDown. FixedHost gives constant answers that differ from the default
// width.
class FixedHost final : public HostServices {
 public:
  float screenWidthTwips() override { return 19200.0F; }
  float secondsSinceMidnight() override { return 3600.5F; }
};

// Puts the headless defaults back whatever a test installed.
class HostServicesTest : public ::testing::Test {
 protected:
  void TearDown() override { installHostServices(nullptr); }
};

TEST_F(HostServicesTest, DefaultsServeUntilAHostInstallsItsOwn) {
  EXPECT_EQ(hostServices()->screenWidthTwips(), 12000.0F);
  auto host = std::make_shared<FixedHost>();
  EXPECT_EQ(installHostServices(host), nullptr);
  EXPECT_EQ(hostServices().get(), host.get());
  EXPECT_EQ(hostServices()->screenWidthTwips(), 19200.0F);
  EXPECT_EQ(hostServices()->secondsSinceMidnight(), 3600.5F);

  auto replacement = std::make_shared<FixedHost>();
  EXPECT_EQ(installHostServices(replacement), host);
  EXPECT_EQ(installHostServices(nullptr), replacement);
  EXPECT_EQ(hostServices()->screenWidthTwips(), 12000.0F);
}

// Seconds since local midnight by the C library, for comparison.
double localSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

TEST_F(HostServicesTest, DefaultClockIsTheLocalTimeOfDayWithItsFraction) {
  const double before = localSeconds();
  const float seconds = hostServices()->secondsSinceMidnight();
  const double after = localSeconds();
  EXPECT_GE(seconds, 0.0F);
  EXPECT_LT(seconds, 86400.0F);
  if (after >= before) {  // not across midnight
    // The 0.01 allows for float rounding, whose steps near the end of the day are 1/128 second.
    // The upper bound adds a second because localSeconds() drops the fraction: a reading of 100.9
    // is right when after is 100.
    EXPECT_GE(seconds, before - 0.01);
    EXPECT_LE(seconds, after + 1.01);
  }
  // Whole seconds alone would never show a fraction, however long one watched.
  bool sawFraction = false;
  const auto start = std::chrono::steady_clock::now();
  while (!sawFraction && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    const float sample = hostServices()->secondsSinceMidnight();
    // A single sample may fall on a whole second, hence the repeated tries.
    sawFraction = sample != std::floor(sample);
  }
  EXPECT_TRUE(sawFraction);
}

TEST_F(HostServicesTest, DefaultMessageBoxWritesOneLine) {
  ::testing::internal::CaptureStderr();
  // The text comes first in the call, the title first in the output.
  hostServices()->messageBox("Sorry, no settings to play with yet.", "No Settings!");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "No Settings!: Sorry, no settings to play with yet.\n");
}

}  // namespace
}  // namespace kestrance::platform
