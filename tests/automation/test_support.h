// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kestrance/automation/errors.h"

namespace kestrance::automation::testing {

// The number of the runtime error that body raises, or 0 when it raises none.
template <class Body>
std::int32_t raisedNumber(Body&& body) {
  try {
    body();
  } catch (const RuntimeError& error) {
    return error.number();
  }
  return 0;
}

// The description of the runtime error that body raises, or "" when it raises none.
template <class Body>
std::string raisedDescription(Body&& body) {
  try {
    body();
  } catch (const RuntimeError& error) {
    return error.description();
  }
  return {};
}

// Sets (or unsets, for nullopt) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    set(value);
  }
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

  std::string name_;
  std::optional<std::string> old_;
};

// A fresh folder for each test, with KESTRANCE_REGISTRY pointing at a registry file inside it.
class TemporaryRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrance-test-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    registry_ = folder_ / "registry";
    env_.emplace("KESTRANCE_REGISTRY", registry_.string());
  }
  void TearDown() override {
    env_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::filesystem::path registry_;

 private:
  std::optional<ScopedEnv> env_;
};

}  // namespace kestrance::automation::testing
