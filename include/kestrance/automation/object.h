// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "kestrance/automation/value.h"

namespace kestrance::automation {

using DispId = std::int32_t;

// An object called late, by method name. A caller looks a name up once (names compare
// case-insensitively), may keep the id, and invokes by id.
class Object {
 public:
  virtual ~Object();

  // Raises 438 "Object doesn't support this property or method" for a name it does not know.
  [[nodiscard]] virtual DispId idOfName(std::string_view name) const = 0;

  // Calls the method; raises 438 for an unknown id, 450 "Wrong number of arguments or invalid
  // property assignment" for a wrong number of arguments, and whatever the method raises.
  virtual Value invoke(DispId id, std::span<Value> args) = 0;
};

// Looks the name up and invokes it: for calls that are made once, where caching buys nothing.
Value invokeByName(Object& object, std::string_view name, std::span<Value> args);

// The method table of an object that is called late: names, dispatch ids and argument counts.
// Objects keep one as a static and answer idOfName and the checks of invoke from it.
class MethodTable {
 public:
  struct Method {
    std::string_view name;
    DispId id;
    std::size_t arity;
  };

  MethodTable(std::initializer_list<Method> methods);
  explicit MethodTable(std::span<const Method> methods);

  [[nodiscard]] DispId idOfName(std::string_view name) const;  // raises 438
  // Raises 438 for an id not in the table, 450 when argCount is not the method's arity.
  const Method& check(DispId id, std::size_t argCount) const;
  [[nodiscard]] std::span<const Method> methods() const noexcept { return methods_; }

 private:
  std::vector<Method> methods_;
  bool consecutive_ = false;  // ids run from the first one up, one apart
};

// True when a and b are equal ignoring ASCII case, as the runtime compares names.
bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept;

}  // namespace kestrance::automation
