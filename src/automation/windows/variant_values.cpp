// SPDX-License-Identifier: MIT
#include "automation/windows/variant_values.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "automation/windows/com_errors.h"
#include "automation/windows/object_dispatch.h"
#include "automation/windows/wide_text.h"
#include "kestrance/automation/errors.h"

namespace kestrance::automation::windows {

namespace {

constexpr std::int32_t kInvalidUseOfNull = 94;

BSTR checkedBstr(const std::string& text) {
  BSTR out = allocBstr(text);
  if (out == nullptr) raise(ErrorNumber::OutOfMemory);
  return out;
}

// The by-value variant of a value; references are followed.
void storeByValue(const Value& value, VARIANT& out) {
  // Initialises without clearing, so the target must own nothing on entry.
  VariantInit(&out);
  const Value v = value.dereferenced();
  switch (v.kind()) {
    case ValueKind::Empty:
      return;
    case ValueKind::Int16:
      V_VT(&out) = VT_I2;
      V_I2(&out) = std::get<std::int16_t>(v.storage());
      return;
    case ValueKind::Int32:
      V_VT(&out) = VT_I4;
      V_I4(&out) = std::get<std::int32_t>(v.storage());
      return;
    case ValueKind::Single:
      V_VT(&out) = VT_R4;
      V_R4(&out) = std::get<float>(v.storage());
      return;
    case ValueKind::Double:
      V_VT(&out) = VT_R8;
      V_R8(&out) = std::get<double>(v.storage());
      return;
    case ValueKind::Boolean:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = std::get<Value::Boolean>(v.storage()).value ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case ValueKind::String:
      // The type is set only after the allocation has succeeded. If that raises, the variant is
      // still empty and clearing it later frees nothing.
      V_BSTR(&out) = checkedBstr(std::get<std::string>(v.storage()));
      V_VT(&out) = VT_BSTR;
      return;
    case ValueKind::Object: {
      const auto& object = std::get<ObjectRef>(v.storage());
      // The reference that dispatchOf returns passes to the variant, whose clearing releases it.
      V_DISPATCH(&out) = object ? dispatchOf(object, L"") : nullptr;
      V_VT(&out) = VT_DISPATCH;
      return;
    }
    case ValueKind::Int16ArrayRef:
      // dereferenced leaves an array reference alone, so it arrives here and is copied into a new
      // SAFEARRAY that the variant owns.
      V_ARRAY(&out) = safeArrayOf(*std::get<Int16Array*>(v.storage()));
      V_VT(&out) = VT_ARRAY | VT_I2;
      return;
    default:
      raise(ErrorNumber::TypeMismatch);
  }
}

// The platform counts dimensions from 1, so 1 is the first and, for our arrays, the only one.
std::int32_t lowerBoundOf(SAFEARRAY* array) {
  LONG lower = 0;
  SafeArrayGetLBound(array, 1, &lower);
  return lower;
}

std::int32_t upperBoundOf(SAFEARRAY* array) {
  LONG upper = 0;
  SafeArrayGetUBound(array, 1, &upper);
  return upper;
}

// Two absent arrays agree, and an absent one never agrees with a present one. Otherwise both
// bounds must match: 0 to 9 and 1 to 10 hold ten entries each and still differ.
bool sameBounds(const Int16Array& array, SAFEARRAY* target) {
  if (!array.hasStorage() || target == nullptr) return !array.hasStorage() && target == nullptr;
  return SafeArrayGetDim(target) == 1 && lowerBoundOf(target) == array.lowerBound() &&
         upperBoundOf(target) == array.upperBound();
}

// Writes an array back through a caller's SAFEARRAY pointer: in place when the bounds still
// agree, else as a new SAFEARRAY in place of the old one, as the runtime does for a ReDim.
void writeBack(const Int16Array& array, SAFEARRAY** target) {
  if (sameBounds(array, *target)) {
    if (*target == nullptr) return;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(*target, &data))) raise(ErrorNumber::TypeMismatch);
    const auto entries = array.entries();
    // Equal bounds mean equal entry counts, so the copy fits the existing array.
    std::memcpy(data, entries.data(), entries.size_bytes());
    SafeArrayUnaccessData(*target);
    return;
  }
  // Built before the old array is destroyed, so a failed allocation leaves the caller's array as
  // it was.
  SAFEARRAY* replacement = safeArrayOf(array);
  if (*target != nullptr) SafeArrayDestroy(*target);
  *target = replacement;
}

}  // namespace

// The caller owns the returned array and must destroy it. An array without storage gives nullptr,
// which assignFromSafeArray reads back as an erased one.
SAFEARRAY* safeArrayOf(const Int16Array& array) {
  if (!array.hasStorage()) return nullptr;
  // The platform wants a count and a lower bound, not two bounds: 3 to 7 becomes a count of 5 from
  // 3.
  SAFEARRAYBOUND bound{static_cast<ULONG>(array.size()), array.lowerBound()};
  SAFEARRAY* out = SafeArrayCreate(VT_I2, 1, &bound);
  if (out == nullptr) raise(ErrorNumber::OutOfMemory);
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(out, &data))) {
    SafeArrayDestroy(out);
    raise(ErrorNumber::OutOfMemory);
  }
  const auto entries = array.entries();
  std::memcpy(data, entries.data(), entries.size_bytes());
  SafeArrayUnaccessData(out);
  return out;
}

// Copies the entries and leaves the source with its owner.
void assignFromSafeArray(Int16Array& array, SAFEARRAY* source) {
  if (source == nullptr) {
    array.erase();
    return;
  }
  VARTYPE type = VT_EMPTY;
  // The raw copy below is right only for one dimension of 16-bit integers, so anything else is a
  // type mismatch.
  if (SafeArrayGetDim(source) != 1 || FAILED(SafeArrayGetVartype(source, &type)) || type != VT_I2) {
    raise(ErrorNumber::TypeMismatch);
  }
  const std::int32_t lower = lowerBoundOf(source);
  const std::int32_t upper = upperBoundOf(source);
  // An empty array reports an upper bound one below its lower, such as 0 to -1.
  if (upper < lower) {
    // An array the platform holds with no entries has no storage for us.
    array.erase();
    return;
  }
  // The new bounds come first, because entries must describe the storage that is about to be
  // filled.
  array.redim(lower, upper);
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(source, &data))) raise(ErrorNumber::TypeMismatch);
  const auto entries = array.entries();
  std::memcpy(entries.data(), data, entries.size_bytes());
  SafeArrayUnaccessData(source);
}

// Consumes the variant: its contents are cleared on every way out, raised errors included, so the
// caller must not rely on them afterwards.
Value takeValue(VARIANT& variant) {
  struct Clear {
    VARIANT& v;
    ~Clear() { VariantClear(&v); }
  } clear{variant};

  if ((V_VT(&variant) & VT_BYREF) != 0) {
    VARIANT copy;
    VariantInit(&copy);
    // Follows the reference into a copy that owns its contents. The recursive call clears that
    // copy, while clearing the by-reference original leaves the variable it names alone.
    if (FAILED(VariantCopyInd(&copy, &variant))) raise(ErrorNumber::TypeMismatch);
    return takeValue(copy);
  }
  switch (V_VT(&variant)) {
    case VT_EMPTY:
    case VT_ERROR:  // a missing optional argument
      return {};
    case VT_NULL:
      raise(kInvalidUseOfNull, "Invalid use of Null");
    case VT_I2:
      return Value(static_cast<std::int16_t>(V_I2(&variant)));
    case VT_I4:
      return Value(static_cast<std::int32_t>(V_I4(&variant)));
    case VT_R4:
      return Value(V_R4(&variant));
    case VT_R8:
      return Value(V_R8(&variant));
    case VT_BOOL:
      return Value(V_BOOL(&variant) != VARIANT_FALSE);
    case VT_BSTR:
      return Value(narrowBstr(V_BSTR(&variant)));
    case VT_DISPATCH:
      return Value(objectOf(V_DISPATCH(&variant)));
    case VT_UNKNOWN: {
      if (V_UNKNOWN(&variant) == nullptr) return Value(ObjectRef{});
      IDispatch* dispatch = nullptr;
      if (FAILED(V_UNKNOWN(&variant)->QueryInterface(IID_IDispatch,
                                                     reinterpret_cast<void**>(&dispatch)))) {
        raise(ErrorNumber::TypeMismatch);
      }
      Value out(objectOf(dispatch));
      // QueryInterface added a reference, and the wrapper has taken its own by now.
      dispatch->Release();
      return out;
    }
    case VT_UI1:
    case VT_I1:
      return Value(
          static_cast<std::int16_t>(V_VT(&variant) == VT_UI1 ? V_UI1(&variant) : V_I1(&variant)));
    case VT_UI2:
      // Widened because the upper half of the range does not fit 16 signed bits: 40000 stays
      // 40000.
      return Value(static_cast<std::int32_t>(V_UI2(&variant)));
    case VT_INT:
      return Value(static_cast<std::int32_t>(V_INT(&variant)));
    default: {
      // Every other number (unsigned and 64-bit integers, currency, dates, decimals) as the
      // double the platform makes of it.
      VARIANT number;
      VariantInit(&number);
      // A double holds 53 significant bits, so a 64-bit integer beyond that may lose its lowest
      // digits. What has no numeric reading, such as an array, is a type mismatch.
      if (FAILED(VariantChangeType(&number, &variant, 0, VT_R8))) {
        raise(ErrorNumber::TypeMismatch);
      }
      return Value(V_R8(&number));
    }
  }
}

void storeValue(const Value& value, VARIANT& out) { storeByValue(value, out); }

// The vectors get their full size here and must not grow later, since variants hold the addresses
// of elements in longs_ and arrays_.
CallArguments::CallArguments(std::span<Value> args)
    : args_(args), variants_(args.size()), longs_(args.size(), 0), arrays_(args.size(), nullptr) {
  // Done for all entries first, so that release can run over a list that is only partly filled.
  for (auto& v : variants_) VariantInit(&v);
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      // The platform lists arguments last first: of three, args[0] goes to variants_[2].
      VARIANTARG& out = variants_[args.size() - 1 - i];
      const Value& arg = args[i];
      switch (arg.kind()) {
        case ValueKind::Int16Ref:
          V_VT(&out) = VT_BYREF | VT_I2;
          // Points at the caller's own variable, so the method's writes land there directly and
          // copyBack has nothing to do.
          V_I2REF(&out) = std::get<std::int16_t*>(arg.storage());
          break;
        case ValueKind::Int32Ref:
          // The platform's LONG is a different type from std::int32_t, so the method gets a slot
          // of that type, which copyBack reads.
          longs_[i] = *std::get<std::int32_t*>(arg.storage());
          V_VT(&out) = VT_BYREF | VT_I4;
          V_I4REF(&out) = &longs_[i];
          break;
        case ValueKind::SingleRef:
          V_VT(&out) = VT_BYREF | VT_R4;
          V_R4REF(&out) = std::get<float*>(arg.storage());
          break;
        case ValueKind::Int16ArrayRef:
          arrays_[i] = safeArrayOf(*std::get<Int16Array*>(arg.storage()));
          V_VT(&out) = VT_BYREF | VT_ARRAY | VT_I2;
          // The method receives the address of our pointer and may put another array there.
          // copyBack and release then work with whatever it left.
          V_ARRAYREF(&out) = &arrays_[i];
          break;
        default:
          storeByValue(arg, out);
          break;
      }
    }
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so the variants and arrays made
    // so far are freed here.
    release();
    throw;
  }
  params_.rgvarg = variants_.empty() ? nullptr : variants_.data();
  params_.cArgs = static_cast<UINT>(variants_.size());
}

CallArguments::~CallArguments() { release(); }

void CallArguments::release() noexcept {
  // By-reference variants own nothing; the arrays they point at are ours.
  for (auto& v : variants_) {
    if ((V_VT(&v) & VT_BYREF) == 0) VariantClear(&v);
    VariantInit(&v);
  }
  for (auto*& array : arrays_) {
    if (array != nullptr) SafeArrayDestroy(array);
    array = nullptr;
  }
}

// Must run after the call and before destruction, which frees the arrays. An array that the method
// erased is null by now and erases ours too.
void CallArguments::copyBack() {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    const Value& arg = args_[i];
    if (arg.kind() == ValueKind::Int32Ref) {
      *std::get<std::int32_t*>(arg.storage()) = static_cast<std::int32_t>(longs_[i]);
    } else if (arg.kind() == ValueKind::Int16ArrayRef) {
      assignFromSafeArray(*std::get<Int16Array*>(arg.storage()), arrays_[i]);
    }
  }
}

ReceivedArguments::ReceivedArguments(const DISPPARAMS& params) {
  values_.reserve(params.cArgs);
  // Goes from the last entry down to restore the written order: with three arguments it visits 2,
  // 1, 0.
  for (UINT i = params.cArgs; i-- > 0;) receive(params.rgvarg[i]);
}

void ReceivedArguments::receive(VARIANT& arg) {
  const VARTYPE type = V_VT(&arg);
  if (type == (VT_BYREF | VT_VARIANT)) {
    receiveThrough(*V_VARIANTREF(&arg));
    return;
  }
  switch (type) {
    case VT_BYREF | VT_I2:
      // Refers to the client's variable itself, so no slot is needed.
      values_.push_back(Value::ref(*V_I2REF(&arg)));
      return;
    case VT_BYREF | VT_R4:
      values_.push_back(Value::ref(*V_R4REF(&arg)));
      return;
    case VT_BYREF | VT_I4: {
      // The value refers to the slot's own number, so int32s_ must keep its elements in place
      // while more are added. The same holds for arrays_.
      auto& slot = int32s_.emplace_back(Int32Slot{*V_I4REF(&arg), V_I4REF(&arg)});
      values_.push_back(Value::ref(slot.value));
      return;
    }
    case VT_BYREF | VT_ARRAY | VT_I2: {
      auto& slot = arrays_.emplace_back(ArraySlot{{}, V_ARRAYREF(&arg)});
      assignFromSafeArray(slot.value, *V_ARRAYREF(&arg));
      values_.push_back(Value::ref(slot.value));
      return;
    }
    case VT_ARRAY | VT_I2: {
      // The null target marks an array passed by value: the method works on a copy and copyBack
      // skips it.
      auto& slot = arrays_.emplace_back(ArraySlot{{}, nullptr});
      assignFromSafeArray(slot.value, V_ARRAY(&arg));
      values_.push_back(Value::ref(slot.value));
      return;
    }
    default: {
      VARIANT copy;
      VariantInit(&copy);
      // The copy is ours for takeValue to clear, so the client's argument stays intact. A
      // by-reference type with no case above, such as a string, thus arrives as a plain value and
      // is not written back.
      if (FAILED(VariantCopyInd(&copy, &arg))) raise(ErrorNumber::TypeMismatch);
      values_.push_back(takeValue(copy));
      return;
    }
  }
}

// A variant that a client passed by reference: the method may write the variable it names.
void ReceivedArguments::receiveThrough(VARIANT& target) {
  switch (V_VT(&target)) {
    case VT_I2:
      // Refers to the number inside the client's variant, whose type stays as it is.
      values_.push_back(Value::ref(V_I2(&target)));
      return;
    case VT_R4:
      values_.push_back(Value::ref(V_R4(&target)));
      return;
    case VT_I4: {
      auto& slot = int32s_.emplace_back(Int32Slot{V_I4(&target), &V_I4(&target)});
      values_.push_back(Value::ref(slot.value));
      return;
    }
    case VT_ARRAY | VT_I2: {
      auto& slot = arrays_.emplace_back(ArraySlot{{}, &V_ARRAY(&target)});
      assignFromSafeArray(slot.value, V_ARRAY(&target));
      values_.push_back(Value::ref(slot.value));
      return;
    }
    default:
      // Handles a target that is itself a reference, and passes the remaining types by value.
      receive(target);
      return;
  }
}

void ReceivedArguments::copyBack() {
  // Written whether or not the method changed the number.
  for (const auto& slot : int32s_) *slot.target = slot.value;
  for (const auto& slot : arrays_) {
    // May replace the client's array when the method changed the bounds, so the client must read
    // its pointer again after the call.
    if (slot.target != nullptr) writeBack(slot.value, slot.target);
  }
}

}  // namespace kestrance::automation::windows
