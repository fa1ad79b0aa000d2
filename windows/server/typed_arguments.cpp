// SPDX-License-Identifier: MIT
#include "server/typed_arguments.h"

#include <windows.h>

#include <cstring>

namespace kestrance::windows {

namespace {

// The parameter types that a conversion can reach: numbers, booleans and strings, by value or
// by reference. Anything else (objects, arrays, variants) goes to Invoke untouched.
bool isConvertible(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

struct ParameterType {
  VARTYPE type = VT_EMPTY;
  bool byReference = false;
};

ParameterType parameterType(const ELEMDESC& element) {
  const TYPEDESC& desc = element.tdesc;
  // A SHORT* parameter is described as VT_PTR to VT_I2 and becomes {VT_I2, true}; a LONG becomes
  // {VT_I4, false}. One pointer level is taken off, so a pointer to a pointer yields VT_PTR, which
  // isConvertible turns down.
  if (desc.vt == VT_PTR && desc.lptdesc != nullptr) return {desc.lptdesc->vt, true};
  return {desc.vt, false};
}

HRESULT convert(VARIANT& out, VARIANTARG& in, VARTYPE type) {
  VARIANT plain;
  VariantInit(&plain);
  // Follows references first, so that a variant pointing at a script's variable becomes a plain
  // value. The conversion then works on this copy and the caller's variable stays untouched.
  HRESULT result = VariantCopyInd(&plain, &in);
  if (SUCCEEDED(result)) result = VariantChangeType(&out, &plain, 0, type);
  VariantClear(&plain);
  return result;
}

// Stores a number through a typed reference of the caller's; false for a type it does not store.
bool storeThrough(VARIANTARG& target, VARIANT& value) {
  const VARTYPE type = static_cast<VARTYPE>(V_VT(&target) & ~VT_BYREF);
  if (!isConvertible(type)) return false;
  VARIANT converted{};
  if (FAILED(VariantChangeType(&converted, &value, 0, type))) return false;
  // The width of the copy follows the type of the caller's storage, so nothing beside it is
  // overwritten.
  switch (type) {
    case VT_I1:
    case VT_UI1:
      std::memcpy(V_BYREF(&target), &V_UI1(&converted), 1);
      return true;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      std::memcpy(V_BYREF(&target), &V_I2(&converted), 2);
      return true;
    case VT_R8:
      std::memcpy(V_BYREF(&target), &V_R8(&converted), 8);
      return true;
    // VT_R4 goes this way too: the four bytes are copied from the variant's union as they are, not
    // converted to an integer.
    default:  // the 4-byte numbers
      std::memcpy(V_BYREF(&target), &V_I4(&converted), 4);
      return true;
  }
}

}  // namespace

TypedArguments::~TypedArguments() {
  for (auto& slot : slots_) {
    // The elements of args_ are bitwise copies of these values and must not be cleared as well.
    if (slot.owned) VariantClear(&slot.value);
  }
}

HRESULT TypedArguments::prepare(ITypeInfo& type, DISPID id, const DISPPARAMS& params,
                                UINT* badArgument) {
  // Until the end of this method params_ refers to the caller's own array, so an early S_OK hands
  // Invoke the original arguments.
  params_ = params;
  if (params.cNamedArgs != 0 || params.cArgs == 0) return S_OK;

  TYPEATTR* attributes = nullptr;
  if (FAILED(type.GetTypeAttr(&attributes))) return S_OK;
  // Copied out because attributes may not be read after its release.
  const UINT functionCount = attributes->cFuncs;
  type.ReleaseTypeAttr(attributes);

  FUNCDESC* function = nullptr;
  for (UINT i = 0; i < functionCount; ++i) {
    if (FAILED(type.GetFuncDesc(i, &function))) return S_OK;
    if (function->memid == id) break;
    type.ReleaseFuncDesc(function);
    function = nullptr;
  }
  if (function == nullptr) return S_OK;
  // Releases the matching description on each of the returns below; the loop above has already
  // released those that did not match.
  struct Release {
    ITypeInfo& type;
    FUNCDESC* function;
    ~Release() { type.ReleaseFuncDesc(function); }
  } release{type, function};
  if (static_cast<UINT>(function->cParams) != params.cArgs) return S_OK;

  args_.assign(params.rgvarg, params.rgvarg + params.cArgs);
  // Sized once, before the loop: by-reference arguments will point into these slots, and a later
  // resize could move them.
  slots_.resize(params.cArgs);
  for (UINT i = 0; i < params.cArgs; ++i) {
    // Arguments arrive last first.
    const UINT index = params.cArgs - 1 - i;
    VARIANTARG& arg = args_[index];
    Slot& slot = slots_[index];
    slot.original = &params.rgvarg[index];
    const ParameterType wanted = parameterType(function->lprgelemdescParam[i]);
    if (!isConvertible(wanted.type)) continue;
    // An argument of the exact type stays as it is. A typed reference then lets the method write
    // straight to the caller's storage, and copyBack has nothing to do for it.
    if (V_VT(&arg) == (wanted.byReference ? (VT_BYREF | wanted.type) : wanted.type)) continue;

    const HRESULT converted = convert(slot.value, *slot.original, wanted.type);
    if (FAILED(converted)) {
      // The index is the position in the reversed array: for the fourth of five parameters, i is 3
      // and the index is 5 - 1 - 3 = 1.
      if (badArgument != nullptr) *badArgument = index;
      return converted;
    }
    if (wanted.byReference) {
      slot.byReference = true;
      slot.initial = slot.value;
      V_VT(&arg) = static_cast<VARTYPE>(VT_BYREF | wanted.type);
      // The members of the variant's value union share one address, so this points at the
      // temporary whatever its type.
      V_BYREF(&arg) = &V_UI1(&slot.value);
    } else {
      slot.owned = true;
      arg = slot.value;
    }
  }
  params_.rgvarg = args_.data();
  return S_OK;
}

void TypedArguments::copyBack() noexcept {
  for (auto& slot : slots_) {
    if (!slot.byReference) continue;
    // Compares with the converted value, not with the caller's. A double of 60.1 that only lost
    // digits on its way to float is therefore not written back in its rounded form.
    if (std::memcmp(&slot.value, &slot.initial, sizeof slot.value) == 0) continue;
    // A variable comes as a reference to a variant or as a typed reference. A constant passed by
    // value matches neither branch below, and the method's change ends with the temporary.
    VARIANTARG& original = *slot.original;
    if (V_VT(&original) == (VT_BYREF | VT_VARIANT)) {
      VARIANT& variable = *V_VARIANTREF(&original);
      const VARTYPE own = V_VT(&variable);
      VARIANT stored{};
      // Where the variable's own type cannot take the new value, the variable takes on the
      // parameter's type: a VT_UI1 variable whose SHORT temporary was set to 300 fails to convert
      // and becomes a VT_I2 of 300. An empty variable does the same.
      if (own == VT_EMPTY || !isConvertible(own) ||
          FAILED(VariantChangeType(&stored, &slot.value, 0, own))) {
        stored = slot.value;
      }
      VariantClear(&variable);
      variable = stored;
    } else if ((V_VT(&original) & VT_BYREF) != 0) {
      storeThrough(original, slot.value);
    }
  }
}

}  // namespace kestrance::windows
