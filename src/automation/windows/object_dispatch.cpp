// SPDX-License-Identifier: MIT
#include "automation/windows/object_dispatch.h"

#include <windows.h>

#include <atomic>
#include <new>
#include <optional>

#include "automation/windows/com_errors.h"
#include "automation/windows/dispatch_object.h"
#include "automation/windows/variant_values.h"
#include "automation/windows/wide_text.h"
#include "kestrance/automation/errors.h"

namespace kestrance::automation::windows {

namespace {

class ObjectDispatch final : public IDispatch {
 public:
  ObjectDispatch(ObjectRef object, std::wstring source, ServerCounter* counter)
      : object_(std::move(object)), source_(std::move(source)), counter_(counter) {
    if (counter_ != nullptr) counter_->objectCreated();
  }
  ~ObjectDispatch() {
    if (counter_ != nullptr) counter_->objectDestroyed();
  }
  ObjectDispatch(const ObjectDispatch&) = delete;
  ObjectDispatch& operator=(const ObjectDispatch&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // These are the two interfaces on offer. ISupportErrorInfo is refused, so error text leaves
    // through the exception record alone.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the members are gone once the object has deleted
    // itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // Reports no type information, in step with GetTypeInfo, which refuses every index.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    HRESULT outcome = S_OK;
    // Filled in beforehand, so that names past the first, and a first name that is not found, have
    // a defined id.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    try {
      // The first name is the member and any others would be its arguments. A request with two
      // names therefore fails, although ids[0] may hold a good id.
      ids[0] = object_->idOfName(narrow(names[0]));
    } catch (const RuntimeError&) {
      outcome = DISP_E_UNKNOWNNAME;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    // Our methods take no named arguments.
    return count > 1 ? DISP_E_UNKNOWNNAME : outcome;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    // A call that only puts a property is turned away. Method calls and property reads need no
    // telling apart, as both go to the same invoke.
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (params == nullptr) params = &none;
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (badArgument != nullptr) *badArgument = 0;

    // Declared outside the try block so that the handlers can still write arguments back. It stays
    // empty when converting the parameters is what failed.
    std::optional<ReceivedArguments> args;
    try {
      args.emplace(*params);
      Value answer = object_->invoke(id, args->values());
      args->copyBack();
      // An answer that has no variant form raises here, and the client then gets an error although
      // the method ran.
      if (result != nullptr) storeValue(answer, *result);
      return S_OK;
    } catch (const RuntimeError& error) {
      return fail(args, error.number(), error.description(), exception);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
      return fail(args, static_cast<std::int32_t>(ErrorNumber::InternalError), error.what(),
                  exception);
    } catch (...) {
      return fail(args, static_cast<std::int32_t>(ErrorNumber::InternalError), {}, exception);
    }
  }

 private:
  // What the method wrote before it failed stays written, in the client's variables too.
  HRESULT fail(std::optional<ReceivedArguments>& args, std::int32_t number,
               std::string_view description, EXCEPINFO* exception) noexcept {
    if (args) {
      try {
        args->copyBack();
      } catch (...) {
        // The method's own error is the one to report.
      }
    }
    // With no record to fill, the number becomes the result itself, as 0x800A01B6 for 438, and the
    // description is dropped.
    if (exception == nullptr) return resultOf(number);
    fillException(*exception, number,
                  description.empty() ? standardDescription(number) : description, source_);
    return DISP_E_EXCEPTION;
  }

  ObjectRef object_;
  std::wstring source_;
  ServerCounter* counter_;
  // Starts at one, the reference that dispatchOf hands to its caller.
  std::atomic<ULONG> references_{1};
};

}  // namespace

IDispatch* dispatchOf(ObjectRef object, std::wstring source, ServerCounter* counter) {
  // An object that wraps a foreign interface goes out as that interface, not as a wrapper around a
  // wrapper. The source and the counter are then unused, and the object is not counted as live.
  if (auto* wrapped = dynamic_cast<DispatchObject*>(object.get())) {
    wrapped->dispatch()->AddRef();
    return wrapped->dispatch();
  }
  return new ObjectDispatch(std::move(object), std::move(source), counter);
}

// An IDispatch that came back to us is called through it even when it is one we serve: it may
// belong to another library's copy of this code, whose objects we must not reach into.
ObjectRef objectOf(IDispatch* dispatch) {
  if (dispatch == nullptr) return {};
  // DispatchObject adds its own reference, so the caller keeps, and still has to release, the one
  // it holds.
  return std::make_shared<DispatchObject>(dispatch);
}

}  // namespace kestrance::automation::windows
