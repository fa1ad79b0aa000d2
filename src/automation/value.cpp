// SPDX-License-Identifier: MIT
#include "kestrance/automation/value.h"

namespace kestrance::automation {

Value Value::dereferenced() const {
  switch (kind()) {
    case ValueKind::Int16Ref:
      return Value(*std::get<std::int16_t*>(storage_));
    case ValueKind::Int32Ref:
      return Value(*std::get<std::int32_t*>(storage_));
    case ValueKind::SingleRef:
      return Value(*std::get<float*>(storage_));
    // Array references also stay as they are.
    default:
      return *this;
  }
}

}  // namespace kestrance::automation
