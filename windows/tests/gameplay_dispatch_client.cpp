// SPDX-License-Identifier: MIT
// A C++ client of Kestrance.GamePlay and QCard.Class1 through IDispatch, by name, as a script host
// or a late-bound form calls them: the dispatch ids and the type library, arguments passed the way
// a script passes its variables, and errors read from the exception information.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "kestrance/component/identity.h"
#include "server/com_guid.h"
#include "tests/support/com_ref.h"
#include "tests/support/dispatch_call.h"
#include "tests/support/table_surface.h"

namespace {

using namespace kestrance;
using namespace kestrance::windows::testing;
using windows::comGuid;

// Creates the two registered components by their programmatic identifiers and drives them through
// IDispatch by method name. The GamePlay tests compare the type library with the identity tables,
// then check how arguments are converted, left unchanged or refused, and how runtime errors
// arrive. The QCard tests deal cards onto a memory of pixels, the table surface, and read back
// both the engine's answers and what was drawn. Both servers must be registered for the bitness of
// the test process, since creation goes through the registry. Each test gets a fresh object from
// its fixture's SetUp.
ComRef<IDispatch> create(const wchar_t* progId) {
  CLSID classId{};
  // Expectations rather than assertions, because a fatal assertion can stand only in a function
  // that returns void. SetUp checks the returned object instead.
  EXPECT_HRESULT_SUCCEEDED(CLSIDFromProgID(progId, &classId));
  ComRef<IDispatch> object;
  EXPECT_HRESULT_SUCCEEDED(
      CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.putVoid()));
  return object;
}

std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

class GamePlayByName : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = create(L"Kestrance.GamePlay");
    // A fatal failure here keeps the test body from running, so the tests may use game_ without
    // checking it.
    ASSERT_TRUE(game_);
  }
  ComRef<IDispatch> game_;
};

TEST_F(GamePlayByName, EveryMethodHasItsFixedDispatchId) {
  for (const auto& method : identity::kMethods) {
    EXPECT_EQ(idOfName(*game_.get(), wide(method.name).c_str()), method.dispId) << method.name;
  }
  // The id is spelled out here, so this check does not depend on the identity table.
  EXPECT_EQ(idOfName(*game_.get(), L"MNUDEAL_CLICK"), 0x60030000) << "names ignore case";
  // GetIDsOfNames takes pointers to mutable text, so the name lives in a string whose buffer can
  // be lent.
  std::wstring unknown = L"Form_Click";
  LPOLESTR names[] = {unknown.data()};
  DISPID id = 0;
  EXPECT_EQ(game_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
}

// The parameters of the nine methods, as the type library gives them to every client.
struct Parameter {
  const wchar_t* name;
  VARTYPE type;
  bool byReference;
};
// Chosen by name: the prefix covers the three mouse methods, while Form_DblClick falls through to
// the last line. A new method with other parameters than hdc needs a branch of its own, or it is
// checked against the wrong list.
const std::vector<Parameter>& parametersOf(std::string_view method) {
  static const std::vector<Parameter> none;
  static const std::vector<Parameter> hdcOnly{{L"hdc", VT_I4, false}};
  static const std::vector<Parameter> deckSize{{L"nDeckSize", VT_I2, false}};
  static const std::vector<Parameter> mouse{{L"hdc", VT_I4, false},
                                            {L"Button", VT_I2, true},
                                            {L"Shift", VT_I2, true},
                                            {L"X", VT_R4, true},
                                            {L"Y", VT_R4, true}};
  if (method == "InitializeGame") return none;
  if (method == "Shuffle") return deckSize;
  if (method.starts_with("Form_Mouse")) return mouse;
  return hdcOnly;
}

TEST_F(GamePlayByName, TheTypeLibraryDescribesTheDualInterfaceInItsOrder) {
  ComRef<ITypeInfo> dispatchInfo;
  ASSERT_EQ(game_->GetTypeInfo(0, LOCALE_USER_DEFAULT, dispatchInfo.put()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(dispatchInfo->GetTypeAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, comGuid(identity::kInterfaceId)));
  // Kept in a local, since the attributes are released before the flags are checked.
  const WORD flags = attributes->wTypeFlags;
  dispatchInfo->ReleaseTypeAttr(attributes);
  for (const WORD flag :
       {TYPEFLAG_FHIDDEN, TYPEFLAG_FDUAL, TYPEFLAG_FNONEXTENSIBLE, TYPEFLAG_FDISPATCHABLE}) {
    EXPECT_NE(flags & flag, 0) << "dispatch type flag " << std::hex << flag;
  }

  // The vtable side: automation-compatible, the nine methods after IUnknown's and IDispatch's
  // seven, in table order.
  HREFTYPE vtableSide = 0;
  // For a dual interface, index -1 asks the dispatch description for its vtable counterpart, which
  // carries the slot offsets and plain parameter types checked below.
  ASSERT_EQ(dispatchInfo->GetRefTypeOfImplType(-1, &vtableSide), S_OK);
  ComRef<ITypeInfo> info;
  ASSERT_EQ(dispatchInfo->GetRefTypeInfo(vtableSide, info.put()), S_OK);
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
  const WORD vtableFlags = attributes->wTypeFlags;
  info->ReleaseTypeAttr(attributes);
  for (const WORD flag :
       {TYPEFLAG_FHIDDEN, TYPEFLAG_FDUAL, TYPEFLAG_FNONEXTENSIBLE, TYPEFLAG_FOLEAUTOMATION}) {
    EXPECT_NE(vtableFlags & flag, 0) << "interface type flag " << std::hex << flag;
  }
  for (std::size_t order = 0; order < identity::kMethods.size(); ++order) {
    const auto& method = identity::kMethods[order];
    FUNCDESC* function = nullptr;
    ASSERT_EQ(info->GetFuncDesc(static_cast<UINT>(order), &function), S_OK);
    EXPECT_EQ(function->memid, method.dispId) << method.name;
    // oVft is an offset in bytes. With 8-byte pointers the first method lies at 7 * 8 = 56 and the
    // second at 64; with 4-byte pointers they lie at 28 and 32.
    EXPECT_EQ(function->oVft, static_cast<SHORT>((7 + order) * sizeof(void*))) << method.name;
    const auto& expected = parametersOf(method.name);
    ASSERT_EQ(static_cast<std::size_t>(function->cParams), expected.size()) << method.name;
    // Room for the method's name and seven parameters; the mouse methods, the longest here, need
    // six entries.
    BSTR names[8] = {};
    UINT named = 0;
    info->GetNames(function->memid, names, 8, &named);
    EXPECT_EQ(std::wstring(names[0]), wide(method.name));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const ELEMDESC& element = function->lprgelemdescParam[i];
      const bool byReference = element.tdesc.vt == VT_PTR;
      const VARTYPE type = byReference ? element.tdesc.lptdesc->vt : element.tdesc.vt;
      EXPECT_EQ(type, expected[i].type) << method.name << " parameter " << i;
      EXPECT_EQ(byReference, expected[i].byReference) << method.name << " parameter " << i;
      // Masks off the other parameter flags, so that the comparison is about direction alone:
      // pointers go in and out, values go in.
      const USHORT passing = element.paramdesc.wParamFlags & (PARAMFLAG_FIN | PARAMFLAG_FOUT);
      EXPECT_EQ(passing, byReference ? PARAMFLAG_FIN | PARAMFLAG_FOUT : PARAMFLAG_FIN);
      // The method's own name takes entry 0, so parameter i is at i + 1. The assertion stops the
      // test before a missing name is read as a null string.
      ASSERT_LT(i + 1, static_cast<std::size_t>(named));
      EXPECT_EQ(std::wstring(names[i + 1]), expected[i].name);
    }
    // The strings that GetNames returns belong to the caller.
    for (UINT n = 0; n < named; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(function);
  }
}

TEST_F(GamePlayByName, TheTypeLibraryNamesTheLibraryAndTheCreatableClass) {
  ComRef<ITypeInfo> info;
  ASSERT_EQ(game_->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.put()), S_OK);
  ComRef<ITypeLib> library;
  UINT index = 0;
  ASSERT_EQ(info->GetContainingTypeLib(library.put(), &index), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, comGuid(identity::kLibraryId)));
  EXPECT_EQ(attributes->wMajorVerNum, identity::kLibraryMajorVersion);
  EXPECT_EQ(attributes->wMinorVerNum, identity::kLibraryMinorVersion);
  EXPECT_EQ(attributes->lcid, identity::kLibraryLocale);
  library->ReleaseTLibAttr(attributes);
  BSTR name = nullptr;
  // Index -1 asks for the documentation of the library itself instead of one of its types.
  ASSERT_EQ(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::wstring(name), L"Kestrance");
  SysFreeString(name);

  ComRef<ITypeInfo> coclass;
  ASSERT_EQ(library->GetTypeInfoOfGuid(comGuid(identity::kClassId), coclass.put()), S_OK);
  TYPEATTR* classAttributes = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&classAttributes), S_OK);
  EXPECT_EQ(classAttributes->typekind, TKIND_COCLASS);
  EXPECT_NE(classAttributes->wTypeFlags & TYPEFLAG_FCANCREATE, 0);
  // With a single implemented interface, index 0 below is the one that must be marked as the
  // default.
  EXPECT_EQ(classAttributes->cImplTypes, 1);
  coclass->ReleaseTypeAttr(classAttributes);
  INT implementation = 0;
  ASSERT_EQ(coclass->GetImplTypeFlags(0, &implementation), S_OK);
  EXPECT_NE(implementation & IMPLTYPEFLAG_FDEFAULT, 0);
}

TEST_F(GamePlayByName, AScriptsVariablesPassByReferenceAndComeBackUnchanged) {
  ASSERT_EQ(invoke(*game_.get(), L"InitializeGame", {}).result, S_OK);
  TableSurface surface(1100, 800);
  const TableLayout layout = TableLayout::ofThisScreen();
  // The cards are dealt before the press, which is expected to turn one onto the waste.
  ASSERT_EQ(invoke(*game_.get(), L"mnuDeal_Click", {longValue(surface.hdc())}).result, S_OK);

  // A script's numbers are whatever its literals made them: a 16-bit and a 32-bit integer for
  // the buttons, doubles for the pointer.
  VARIANT button = shortValue(1);
  // A 32-bit variable for a SHORT* parameter: the method sees a converted temporary, and the
  // variable must still be a VT_I4 afterwards.
  VARIANT shift = longValue(0);
  const double x = layout.gap + 2 + 35.25;
  VARIANT pointerX = doubleValue(x);
  // 60.1 has no exact float. Writing the temporary back would leave about 60.0999985 in the
  // variable, which the exact comparison below would notice.
  VARIANT pointerY = doubleValue(60.1);
  const auto pressed = invoke(*game_.get(), L"Form_MouseDown",
                              {longValue(surface.hdc()), byReference(button), byReference(shift),
                               byReference(pointerX), byReference(pointerY)});
  ASSERT_EQ(pressed.result, S_OK) << std::hex << pressed.result;
  EXPECT_EQ(V_VT(&button), VT_I2);
  EXPECT_EQ(V_I2(&button), 1);
  EXPECT_EQ(V_VT(&shift), VT_I4);
  EXPECT_EQ(V_I4(&shift), 0);
  EXPECT_EQ(V_VT(&pointerX), VT_R8);
  EXPECT_EQ(V_R8(&pointerX), x);
  EXPECT_EQ(V_VT(&pointerY), VT_R8);
  EXPECT_EQ(V_R8(&pointerY), 60.1);
  const POINT waste = TableLayout::marginOf(layout.columnX(2), 10);
  EXPECT_STREQ(nameOf(lookOf(surface.pixel(waste.x, waste.y))), "face")
      << "the press dealt a card onto the waste";

  // Constants pass by value, and a typed reference passes as it is.
  SHORT typedButton = 2;
  VARIANT typedReference;
  VariantInit(&typedReference);
  // This is already the exact type of Button, so no temporary is made and the method receives the
  // address of typedButton itself.
  V_VT(&typedReference) = VT_BYREF | VT_I2;
  V_I2REF(&typedReference) = &typedButton;
  // Shift, X and Y are given by value although the parameters are pointers. The method then works
  // on temporaries, and for Y the 16-bit 500 first becomes a float.
  const auto moved = invoke(
      *game_.get(), L"Form_MouseMove",
      {longValue(surface.hdc()), typedReference, shortValue(0), floatValue(500), shortValue(500)});
  EXPECT_EQ(moved.result, S_OK) << std::hex << moved.result;
  EXPECT_EQ(typedButton, 2);
}

TEST_F(GamePlayByName, ArgumentsThatCannotBeConvertedAreRefusedWithTheirPosition) {
  VARIANT text = stringValue(L"left");
  // Above 32767, the largest SHORT, so the conversion for Button overflows.
  VARIANT big = longValue(40000);
  // The zero device context is never drawn on: the conversion fails before the method is called.
  const auto mismatch =
      invoke(*game_.get(), L"Form_MouseUp",
             {longValue(0), shortValue(1), shortValue(0), byReference(text), floatValue(0)});
  EXPECT_EQ(mismatch.result, DISP_E_TYPEMISMATCH);
  // Arguments are listed here in declaration order, but the reported index counts in the reversed
  // array: X is the fourth of five, hence 5 - 1 - 3 = 1.
  EXPECT_EQ(mismatch.badArgument, 1U) << "X is the second argument from the end";
  const auto overflow =
      invoke(*game_.get(), L"Form_MouseUp",
             {longValue(0), byReference(big), shortValue(0), floatValue(0), floatValue(0)});
  EXPECT_EQ(overflow.result, DISP_E_OVERFLOW);
  // Button is the second of five, hence 5 - 1 - 1 = 3.
  EXPECT_EQ(overflow.badArgument, 3U);
  // An empty argument list is passed on unconverted, so this refusal comes from the type library's
  // Invoke.
  EXPECT_EQ(invoke(*game_.get(), L"Shuffle", {}).result, DISP_E_BADPARAMCOUNT);
  // The test still owns the string, as it was passed by reference.
  VariantClear(&text);
}

TEST_F(GamePlayByName, ARuntimeErrorReachesTheCallerAsAnException) {
  ASSERT_EQ(invoke(*game_.get(), L"InitializeGame", {}).result, S_OK);
  // One more than the 52 that the last line of this test shows to be accepted.
  const auto shuffled = invoke(*game_.get(), L"Shuffle", {shortValue(53)});
  ASSERT_EQ(shuffled.result, DISP_E_EXCEPTION);
  // The low word, 9, is the runtime error's number. The HRESULT of the call itself says only that
  // an exception occurred, and the method's own code travels in scode.
  EXPECT_EQ(static_cast<std::uint32_t>(shuffled.scode), 0x800A0009U);
  EXPECT_EQ(shuffled.description, L"Subscript out of range");
  EXPECT_EQ(shuffled.source, L"Kestrance.GamePlay");
  // The same object keeps working after an error.
  EXPECT_EQ(invoke(*game_.get(), L"Shuffle", {shortValue(52)}).result, S_OK);
}

// The card engine, called by name exactly as the game calls it.
class QCardByName : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = create(L"QCard.Class1");
    ASSERT_TRUE(engine_);
  }
  DispatchOutcome call(const wchar_t* name, std::vector<VARIANTARG> args) {
    return invoke(*engine_.get(), name, std::move(args));
  }
  ComRef<IDispatch> engine_;
  // Built anew for each test along with the fixture, so no pixels carry over from one test to the
  // next.
  TableSurface surface_{400, 300};
};

TEST_F(QCardByName, DealsAndDrawsACardAndFindsItUnderThePointer) {
  ASSERT_EQ(call(L"SetDefaultValues", {}).result, S_OK);
  // The status is set before the deal, as the pixel check below expects to find the card's face.
  ASSERT_EQ(call(L"SetCardStatus", {shortValue(1), boolValue(true)}).result, S_OK);
  ASSERT_EQ(call(L"DealCard",
                 {longValue(surface_.hdc()), shortValue(1), floatValue(10.5F), shortValue(20)})
                .result,
            S_OK);
  const POINT margin = TableLayout::marginOf(10, 20);  // 10.5 rounds to the even 10
  EXPECT_STREQ(nameOf(lookOf(surface_.pixel(margin.x, margin.y))), "face");

  // The point (15, 25) lies five pixels right of and below the corner at (10, 20) where the card
  // was dealt, so the hit test must answer with card 1.
  float x = 15;
  float y = 25;
  VARIANT xRef;
  VariantInit(&xRef);
  V_VT(&xRef) = VT_BYREF | VT_R4;
  V_R4REF(&xRef) = &x;
  // Copies the type and the pointer; the next line redirects the pointer to y, so the two
  // references stay independent.
  VARIANT yRef = xRef;
  V_R4REF(&yRef) = &y;
  const auto found = call(L"InitDrag", {longValue(surface_.hdc()), xRef, yRef});
  ASSERT_EQ(found.result, S_OK);
  EXPECT_EQ(V_VT(&found.value), VT_I2);
  EXPECT_EQ(V_I2(&found.value), 1);
  // The references carry the addresses of these floats, so a write by the engine would show here.
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 25);

  ASSERT_EQ(call(L"SetUser3", {shortValue(1), shortValue(9)}).result, S_OK);
  const auto user3 = call(L"GetUser3", {shortValue(1)});
  EXPECT_EQ(V_I2(&user3.value), 9);
  const auto value = call(L"GetCardValue", {shortValue(13)});
  EXPECT_EQ(V_I2(&value.value), 13);
}

TEST_F(QCardByName, TakesTheDragBlockAsAnArrayByReference) {
  // Both cards start at (0, 0), so the positions read at the end can only come from the block's
  // return.
  for (const SHORT id : {1, 2}) {
    ASSERT_EQ(
        call(L"DealCard", {longValue(surface_.hdc()), shortValue(id), floatValue(0), shortValue(0)})
            .result,
        S_OK);
  }
  // Three elements with lower bound 0; the loop fills them with 1, 2, 0.
  SAFEARRAYBOUND bound{3, 0};
  SAFEARRAY* block = SafeArrayCreate(VT_I2, 1, &bound);
  for (LONG i = 0; i < 3; ++i) {
    SHORT id = i < 2 ? static_cast<SHORT>(i + 1) : 0;
    SafeArrayPutElement(block, &i, &id);
  }
  VARIANT cards;
  VariantInit(&cards);
  V_VT(&cards) = VT_BYREF | VT_ARRAY | VT_I2;
  // A by-reference array is passed as the address of the SAFEARRAY pointer. The array remains the
  // test's and is destroyed at the end.
  V_ARRAYREF(&cards) = &block;
  EXPECT_EQ(call(L"ReturnBlockDrag", {longValue(surface_.hdc()), cards, shortValue(2),
                                      floatValue(100), shortValue(200)})
                .result,
            S_OK);
  const auto x = call(L"GetCardX", {shortValue(2)});
  const auto y = call(L"GetCardY", {shortValue(2)});
  // The second card takes the x of the drop, 100, and a y of 200 + 16 = 216.
  EXPECT_EQ(V_I2(&x.value), 100);
  EXPECT_EQ(V_I2(&y.value), 216) << "16 pixels below the first";
  SafeArrayDestroy(block);
}

TEST_F(QCardByName, TheWinningDisplayRunsOnTheMessageLoopOfTheCallersThread) {
  ASSERT_EQ(call(L"SetCardStatus", {shortValue(1), boolValue(true)}).result, S_OK);
  ASSERT_EQ(
      call(L"DealCard", {longValue(surface_.hdc()), shortValue(1), floatValue(150), shortValue(20)})
          .result,
      S_OK);
  // The number of face pixels that one card shows is the unit for the checks that follow.
  const int oneCard = surface_.count(Look::Face);
  ASSERT_GT(oneCard, 0);
  ASSERT_EQ(call(L"WinSequence", {longValue(surface_.hdc())}).result, S_OK);
  EXPECT_EQ(surface_.count(Look::Face), oneCard) << "WinSequence returns before the display runs";

  // The host's message loop delivers the display's ticks; the flying card leaves its trail.
  const ULONGLONG end = GetTickCount64() + 1500;
  // PeekMessageW does not wait, so the loop ends at its deadline even if no tick arrives, and the
  // short sleep keeps it from spinning. A blocking GetMessageW could hang the test here.
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  // A card that merely moved would leave the count near that of one card; more than three times as
  // many pixels means that earlier positions stayed on the surface.
  EXPECT_GT(surface_.count(Look::Face), 3 * oneCard);
}

TEST_F(QCardByName, ABadIdIsAnInvalidProcedureCallFromTheEngine) {
  const auto failed =
      call(L"DealCard", {longValue(surface_.hdc()), shortValue(60), floatValue(0), shortValue(0)});
  ASSERT_EQ(failed.result, DISP_E_EXCEPTION);
  // The low word, 5, is the runtime error's number.
  EXPECT_EQ(static_cast<std::uint32_t>(failed.scode), 0x800A0005U);
  EXPECT_EQ(failed.description, L"Invalid procedure call or argument");
  EXPECT_EQ(failed.source, L"QCard.Class1");
  // The engine reports a wrong argument count as an exception, where GamePlay answers the same
  // mistake with DISP_E_BADPARAMCOUNT.
  EXPECT_EQ(call(L"GetCardValue", {}).result, DISP_E_EXCEPTION) << "wrong number of arguments";
}

}  // namespace
