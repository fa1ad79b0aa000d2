// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "kestrance/automation/value.h"

namespace kestrance::automation::windows {

// The arguments of a call we make through IDispatch::Invoke. References point at the caller's own
// 16-bit integers and singles; 32-bit integers and arrays travel in temporaries (a LONG, a
// SAFEARRAY of VT_I2 with the array's own bounds) that copyBack writes to the caller's values.
class CallArguments {
 public:
  explicit CallArguments(std::span<Value> args);
  ~CallArguments();
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  DISPPARAMS& params() noexcept { return params_; }
  // Writes back what the callee stored through the temporaries; a callee may have written before
  // it failed, so this runs whatever the call's outcome.
  void copyBack();

 private:
  void release() noexcept;

  std::span<Value> args_;
  std::vector<VARIANTARG> variants_;  // last argument first, as DISPPARAMS wants them
  std::vector<LONG> longs_;           // by argument index
  std::vector<SAFEARRAY*> arrays_;    // by argument index; nullptr where none
  DISPPARAMS params_{};
};

// The arguments of a call that a client makes to one of our objects, as Values in call order. A
// by-reference argument (VT_BYREF, or a variant by reference as a script host passes its
// variables) becomes a reference, so the method reads and writes the client's own variable.
class ReceivedArguments {
 public:
  explicit ReceivedArguments(const DISPPARAMS& params);
  ReceivedArguments(const ReceivedArguments&) = delete;
  ReceivedArguments& operator=(const ReceivedArguments&) = delete;

  std::span<Value> values() noexcept { return values_; }
  // Writes what the method stored in the temporaries back to the client's variables.
  void copyBack();

 private:
  void receive(VARIANT& arg);
  void receiveThrough(VARIANT& target);

  struct Int32Slot {
    std::int32_t value;
    LONG* target;
  };
  struct ArraySlot {
    Int16Array value;
    SAFEARRAY** target;  // nullptr for an array passed by value
  };
  std::vector<Value> values_;
  std::deque<Int32Slot> int32s_;  // a deque keeps the addresses the values refer to
  std::deque<ArraySlot> arrays_;
};

// Converts a result or a by-value argument; clears the variant. Raises 13 for what our values
// cannot hold, 94 for Null.
Value takeValue(VARIANT& variant);
// Stores a value as a result; a reference stores what it refers to.
void storeValue(const Value& value, VARIANT& out);

// Copies an array into a new SAFEARRAY of VT_I2 with the same bounds; nullptr for an array with no
// storage. Raises 7 when the platform cannot allocate it.
SAFEARRAY* safeArrayOf(const Int16Array& array);
// Gives the array the bounds and entries of a one-dimensional SAFEARRAY of VT_I2 (no storage for
// nullptr); raises 13 for any other kind of array.
void assignFromSafeArray(Int16Array& array, SAFEARRAY* source);

}  // namespace kestrance::automation::windows
