// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "kestrance/automation/errors.h"

namespace kestrance::automation {

// An array with declared bounds, as the automation runtime keeps it. It may have no storage yet;
// then, and for any index outside its bounds, an access raises 9 "Subscript out of range".
template <class T>
class BoundedArray {
 public:
  BoundedArray() = default;

  // Gives the array the bounds lower to upper, every entry T{}; what it held is discarded.
  void redim(std::int32_t lower, std::int32_t upper) {
    if (upper < lower) {
      raise(ErrorNumber::SubscriptOutOfRange);
    }
    // Sized in 64 bits: upper - lower + 1 overflows 32 for the widest bounds. Storage that is
    // already large enough is reused, so resizing the drag block on every gesture allocates
    // nothing; otherwise it is built aside, so a failed allocation leaves the array as it was.
    const auto size = static_cast<std::size_t>(std::int64_t{upper} - lower + 1);
    if (size <= entries_.capacity()) {
      entries_.assign(size, T{});
    } else {
      std::vector<T> fresh(size, T{});
      entries_.swap(fresh);
    }
    lower_ = lower;
    hasStorage_ = true;
  }
  void erase() noexcept {
    entries_.clear();
    hasStorage_ = false;
  }

  [[nodiscard]] bool hasStorage() const noexcept { return hasStorage_; }
  [[nodiscard]] std::int32_t lowerBound() const {
    checkStorage();
    return lower_;
  }
  [[nodiscard]] std::int32_t upperBound() const {
    checkStorage();
    return static_cast<std::int32_t>(lower_ + static_cast<std::int64_t>(entries_.size()) - 1);
  }
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

  T& operator()(std::int32_t index) { return entries_[offset(index)]; }
  const T& operator()(std::int32_t index) const { return entries_[offset(index)]; }

  // The entries from the lower bound up; empty without storage.
  std::span<T> entries() noexcept { return entries_; }
  std::span<const T> entries() const noexcept { return entries_; }

 private:
  void checkStorage() const {
    if (!hasStorage_) {
      raise(ErrorNumber::SubscriptOutOfRange);
    }
  }
  std::size_t offset(std::int32_t index) const {
    const auto relative = static_cast<std::int64_t>(index) - lower_;
    if (!hasStorage_ || relative < 0 || relative >= static_cast<std::int64_t>(entries_.size())) {
      raise(ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(relative);
  }

  std::vector<T> entries_;
  std::int32_t lower_ = 0;
  bool hasStorage_ = false;
};

// A two-dimensional array with declared bounds for each dimension, same rules as BoundedArray.
template <class T>
class BoundedArray2 {
 public:
  BoundedArray2() = default;

  void redim(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2, std::int32_t upper2) {
    if (upper1 < lower1 || upper2 < lower2) {
      raise(ErrorNumber::SubscriptOutOfRange);
    }
    const std::int64_t extent1 = std::int64_t{upper1} - lower1 + 1;
    const std::int64_t extent2 = std::int64_t{upper2} - lower2 + 1;
    if (extent1 > std::numeric_limits<std::int64_t>::max() / extent2) {
      raise(ErrorNumber::OutOfMemory);
    }
    std::vector<T> fresh(static_cast<std::size_t>(extent1 * extent2), T{});
    entries_.swap(fresh);
    lower1_ = lower1;
    lower2_ = lower2;
    extent1_ = extent1;
    extent2_ = extent2;
    hasStorage_ = true;
  }
  void erase() noexcept {
    entries_.clear();
    hasStorage_ = false;
  }

  [[nodiscard]] bool hasStorage() const noexcept { return hasStorage_; }

  T& operator()(std::int32_t i, std::int32_t j) { return entries_[offset(i, j)]; }
  const T& operator()(std::int32_t i, std::int32_t j) const { return entries_[offset(i, j)]; }

 private:
  std::size_t offset(std::int32_t i, std::int32_t j) const {
    const auto ri = static_cast<std::int64_t>(i) - lower1_;
    const auto rj = static_cast<std::int64_t>(j) - lower2_;
    if (!hasStorage_ || ri < 0 || ri >= extent1_ || rj < 0 || rj >= extent2_) {
      raise(ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(ri * extent2_ + rj);
  }

  std::vector<T> entries_;
  std::int32_t lower1_ = 0, lower2_ = 0;
  std::int64_t extent1_ = 0, extent2_ = 0;
  bool hasStorage_ = false;
};

using Int16Array = BoundedArray<std::int16_t>;
using Int16Array2 = BoundedArray2<std::int16_t>;

}  // namespace kestrance::automation
