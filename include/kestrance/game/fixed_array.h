// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrance/automation/errors.h"

namespace kestrance::game {

// An array with declared bounds in storage of a fixed capacity, so a value holding it copies
// without touching the heap. It behaves as the automation runtime's arrays do: it may have no
// storage yet, and then, and for any index outside its bounds, an access raises 9 "Subscript out
// of range". Bounds wider than the capacity raise 9 too.
template <class T, std::size_t Capacity>
class FixedArray {
 public:
  // Gives the array the bounds lower to upper, every entry T{}; what it held is discarded.
  void redim(std::int32_t lower, std::int32_t upper) {
    if (upper < lower || std::int64_t{upper} - lower + 1 > static_cast<std::int64_t>(Capacity)) {
      automation::raise(automation::ErrorNumber::SubscriptOutOfRange);
    }
    size_ = static_cast<std::size_t>(std::int64_t{upper} - lower + 1);
    entries_.fill(T{});
    lower_ = lower;
    hasStorage_ = true;
  }
  void erase() noexcept {
    entries_.fill(T{});
    size_ = 0;
    lower_ = 0;
    hasStorage_ = false;
  }

  [[nodiscard]] bool hasStorage() const noexcept { return hasStorage_; }
  [[nodiscard]] std::int32_t lowerBound() const {
    checkStorage();
    return lower_;
  }
  [[nodiscard]] std::int32_t upperBound() const {
    checkStorage();
    return static_cast<std::int32_t>(lower_ + static_cast<std::int64_t>(size_) - 1);
  }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  static constexpr std::size_t capacity() noexcept { return Capacity; }

  T& operator()(std::int32_t index) { return entries_[offset(index)]; }
  const T& operator()(std::int32_t index) const { return entries_[offset(index)]; }

  // The entries from the lower bound up; empty without storage.
  std::span<T> entries() noexcept { return std::span<T>(entries_).first(size_); }
  std::span<const T> entries() const noexcept { return std::span<const T>(entries_).first(size_); }

  // Equal bounds, storage state and entries; entries past the bounds are always T{}.
  friend bool operator==(const FixedArray&, const FixedArray&) = default;

 private:
  void checkStorage() const {
    if (!hasStorage_) automation::raise(automation::ErrorNumber::SubscriptOutOfRange);
  }
  std::size_t offset(std::int32_t index) const {
    const auto relative = static_cast<std::int64_t>(index) - lower_;
    if (!hasStorage_ || relative < 0 || relative >= static_cast<std::int64_t>(size_)) {
      automation::raise(automation::ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(relative);
  }

  std::array<T, Capacity> entries_{};
  std::size_t size_ = 0;
  std::int32_t lower_ = 0;
  bool hasStorage_ = false;
};

// A two-dimensional array with declared bounds for each dimension in fixed storage, same rules
// as FixedArray.
template <class T, std::size_t Extent1, std::size_t Extent2>
class FixedArray2 {
 public:
  void redim(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2, std::int32_t upper2) {
    if (upper1 < lower1 || upper2 < lower2 ||
        std::int64_t{upper1} - lower1 + 1 > static_cast<std::int64_t>(Extent1) ||
        std::int64_t{upper2} - lower2 + 1 > static_cast<std::int64_t>(Extent2)) {
      automation::raise(automation::ErrorNumber::SubscriptOutOfRange);
    }
    entries_.fill(T{});
    lower1_ = lower1;
    lower2_ = lower2;
    extent1_ = static_cast<std::int32_t>(std::int64_t{upper1} - lower1 + 1);
    extent2_ = static_cast<std::int32_t>(std::int64_t{upper2} - lower2 + 1);
    hasStorage_ = true;
  }
  void erase() noexcept {
    entries_.fill(T{});
    lower1_ = lower2_ = extent1_ = extent2_ = 0;
    hasStorage_ = false;
  }

  [[nodiscard]] bool hasStorage() const noexcept { return hasStorage_; }

  T& operator()(std::int32_t i, std::int32_t j) { return entries_[offset(i, j)]; }
  const T& operator()(std::int32_t i, std::int32_t j) const { return entries_[offset(i, j)]; }

  friend bool operator==(const FixedArray2&, const FixedArray2&) = default;

 private:
  std::size_t offset(std::int32_t i, std::int32_t j) const {
    const auto ri = static_cast<std::int64_t>(i) - lower1_;
    const auto rj = static_cast<std::int64_t>(j) - lower2_;
    if (!hasStorage_ || ri < 0 || ri >= extent1_ || rj < 0 || rj >= extent2_) {
      automation::raise(automation::ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(ri * extent2_ + rj);
  }

  std::array<T, Extent1 * Extent2> entries_{};
  std::int32_t lower1_ = 0, lower2_ = 0;
  std::int32_t extent1_ = 0, extent2_ = 0;
  bool hasStorage_ = false;
};

}  // namespace kestrance::game
