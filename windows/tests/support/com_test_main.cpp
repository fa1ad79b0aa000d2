// SPDX-License-Identifier: MIT
// Every test program of the Windows servers runs its tests in one single-threaded apartment, as
// a form-based host does.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

class ApartmentEnvironment final : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }
  void TearDown() override { CoUninitialize(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new ApartmentEnvironment);
  return RUN_ALL_TESTS();
}
