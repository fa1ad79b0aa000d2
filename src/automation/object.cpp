// SPDX-License-Identifier: MIT
#include "kestrance/automation/object.h"

#include <algorithm>

#include "kestrance/automation/errors.h"

namespace kestrance::automation {

// Lets a caller reach an object's method by name or by number. A name is first resolved to an id,
// and the id is then invoked; MethodTable supplies the lookup for both steps, and a failed lookup
// is raised as an error, not returned.
Object::~Object() = default;

Value invokeByName(Object& object, std::string_view name, std::span<Value> args) {
  return object.invoke(object.idOfName(name), args);
}

MethodTable::MethodTable(std::initializer_list<Method> methods)
    : MethodTable(std::span<const Method>(methods.begin(), methods.size())) {}

MethodTable::MethodTable(std::span<const Method> methods)
    : methods_(methods.begin(), methods.end()) {
  // Tables number their methods one after another, so check() can index instead of search.
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    // Ids 5, 6, 7 pass, while 5, 7 stops at i = 1 because 7 is not 5 + 1, and check() then
    // searches.
    if (methods_[i].id != methods_.front().id + static_cast<DispId>(i)) return;
  }
  consecutive_ = !methods_.empty();
}

DispId MethodTable::idOfName(std::string_view name) const {
  const auto found = std::find_if(methods_.begin(), methods_.end(), [name](const Method& m) {
    return equalsIgnoringCase(m.name, name);
  });
  if (found == methods_.end()) {
    raise(ErrorNumber::NotSupported);
  }
  return found->id;
}

const MethodTable::Method& MethodTable::check(DispId id, std::size_t argCount) const {
  auto found = methods_.end();
  if (consecutive_) {
    // Widened first, so the subtraction cannot wrap in 32 bits. With a first id of 5, id 7 gives
    // offset 2 and id 4 gives -1, which is refused.
    const auto offset = static_cast<std::int64_t>(id) - methods_.front().id;
    if (offset >= 0 && offset < static_cast<std::int64_t>(methods_.size())) {
      found = methods_.begin() + offset;
    }
  } else {
    found = std::find_if(methods_.begin(), methods_.end(),
                         [id](const Method& m) { return m.id == id; });
  }
  if (found == methods_.end()) {
    raise(ErrorNumber::NotSupported);
  }
  if (found->arity != argCount) {
    raise(ErrorNumber::WrongArgumentCount);
  }
  return *found;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace kestrance::automation
