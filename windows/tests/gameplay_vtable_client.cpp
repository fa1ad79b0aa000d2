// SPDX-License-Identifier: MIT
// A C++ host of Kestrance.GamePlay through the _GamePlay vtable: created by its programmatic
// identifier as any client would, after regsvr32 registered it, and played on a memory surface.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "kestrance/component/identity.h"
#include "kestrance_typelib.h"
#include "server/com_guid.h"
#include "tests/support/com_ref.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/table_surface.h"

namespace {

using namespace kestrance;
using windows::comGuid;
using windows::testing::ComRef;
using windows::testing::Look;
using windows::testing::lookOf;
using windows::testing::MessageBoxWatcher;
using windows::testing::nameOf;
using windows::testing::TableLayout;
using windows::testing::TableSurface;

// Plays the game object through its COM vtable and checks the HRESULTs it returns and the pixels
// it paints. One suite calls methods before any InitializeGame, when there is no board yet; the
// fixture initializes, deals, then sends presses, moves and releases and reads the outcome back
// from its surface. Game objects in a process share one board, so the early cases depend on
// nothing having initialized it there, while a fixture test starts from its own fresh deal.
constexpr GUID kInterfaceId = comGuid(identity::kInterfaceId);

// Uses EXPECT because ASSERT cannot leave a function that returns a value. If creation fails the
// reference comes back empty, so callers assert on it before using it.
ComRef<_GamePlay> createGamePlay() {
  CLSID classId{};
  EXPECT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"Kestrance.GamePlay", &classId));
  ComRef<_GamePlay> game;
  EXPECT_HRESULT_SUCCEEDED(
      CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, kInterfaceId, game.putVoid()));
  return game;
}

// Builds the HRESULT for a runtime error number: failure bit and facility 10 in the high word, the
// number in the low word. 91 gives 0x800A005B and 9 gives 0x800A0009.
constexpr HRESULT failure(std::int32_t number) {
  return static_cast<HRESULT>(0x800A0000U | static_cast<std::uint32_t>(number));
}

// The host's mouse values, which the game hands on by reference and must leave as they were.
struct Pointer {
  SHORT button = 1;
  SHORT shift = 0;
  float x = 0;
  float y = 0;
};

void expectMessage(const std::function<HRESULT()>& show, const std::wstring& caption,
                   const std::wstring& text) {
  // The watcher must exist before show() runs: a modal message box holds that call until it is
  // closed, so nothing after it could start the watching.
  MessageBoxWatcher watcher;
  EXPECT_EQ(show(), S_OK);
  const auto seen = watcher.waitFor(1, 10000);
  ASSERT_EQ(seen.size(), 1U) << "no message box appeared";
  EXPECT_EQ(seen[0].caption, caption);
  EXPECT_EQ(seen[0].text, text);
  EXPECT_TRUE(seen[0].okOnly) << seen[0].buttons.size() << " buttons";
  EXPECT_FALSE(seen[0].hasIcon);
}

// These run in a process of their own, before any InitializeGame of that process: the board is
// module-level state that no later call can take back to its first state.
struct EarlyCall {
  const char* name;
  std::function<HRESULT(_GamePlay&)> call;
  HRESULT expected;
  // Compared only when expected is a failure code.
  const wchar_t* description;
};

void PrintTo(const EarlyCall& call, std::ostream* out) { *out << call.name; }

class BeforeInitializeGame : public ::testing::TestWithParam<EarlyCall> {};

TEST_P(BeforeInitializeGame, FailsWithTheRuntimesErrorOrDoesNothing) {
  ComRef<_GamePlay> game = createGamePlay();
  ASSERT_TRUE(game);
  const HRESULT result = GetParam().call(*game.get());
  EXPECT_EQ(result, GetParam().expected);
  // Taken straight after the call, because error information belongs to the thread and a later COM
  // call may replace it.
  const auto left = windows::testing::takeErrorInfo();
  if (FAILED(GetParam().expected)) {
    ASSERT_TRUE(left.present);
    EXPECT_EQ(left.description, GetParam().description);
    EXPECT_EQ(left.source, L"Kestrance.GamePlay");
  }
}

// Dealing and pressing need a board object and give 91, shuffling and double-clicking index the
// cards and give 9, and moving or releasing with nothing picked up succeeds. The closing lambda
// makes name the test's suffix, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, BeforeInitializeGame,
    ::testing::Values(EarlyCall{"mnuDeal_Click", [](_GamePlay& g) { return g.mnuDeal_Click(0); },
                                failure(91), L"Object variable or With block variable not set"},
                      EarlyCall{"Form_MouseDown",
                                [](_GamePlay& g) {
                                  Pointer p;
                                  return g.Form_MouseDown(0, &p.button, &p.shift, &p.x, &p.y);
                                },
                                failure(91), L"Object variable or With block variable not set"},
                      EarlyCall{"Shuffle", [](_GamePlay& g) { return g.Shuffle(52); }, failure(9),
                                L"Subscript out of range"},
                      EarlyCall{"Form_DblClick", [](_GamePlay& g) { return g.Form_DblClick(0); },
                                failure(9), L"Subscript out of range"},
                      EarlyCall{"Form_MouseMove",
                                [](_GamePlay& g) {
                                  Pointer p;
                                  return g.Form_MouseMove(0, &p.button, &p.shift, &p.x, &p.y);
                                },
                                S_OK, L""},
                      EarlyCall{"Form_MouseUp",
                                [](_GamePlay& g) {
                                  Pointer p;
                                  return g.Form_MouseUp(0, &p.button, &p.shift, &p.x, &p.y);
                                },
                                S_OK, L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeforeInitializeGameMessages, TheInstructionsShowWithAnyHdc) {
  ComRef<_GamePlay> game = createGamePlay();
  ASSERT_TRUE(game);
  // 12345 is not a device context the test created, so S_OK shows that the call does not depend on
  // a usable one.
  expectMessage([&] { return game->mnuInstructions_Click(12345); }, L"No Instructions!",
                L"Sorry, no instructions available yet, check out the website for updates.");
}

// A dealt table on a surface of its own, for each test.
class GamePlayVtable : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = createGamePlay();
    ASSERT_TRUE(game_);
    // Must precede the deal, which fails with error 91 in a process where no game was initialized.
    ASSERT_EQ(game_->InitializeGame(), S_OK);
    ASSERT_EQ(game_->mnuDeal_Click(surface_.hdc()), S_OK);
  }

  // Takes the top-left corner of a card or slot, not the pixel to sample; marginOf picks that
  // point and lookOf sorts its colour into face, back or felt.
  Look lookAtCard(float x, float y) const {
    const POINT p = TableLayout::marginOf(x, y);
    return lookOf(surface_.pixel(p.x, p.y));
  }

  // A gesture at (x, y), moved by (dx, dy), with the given button and shift keys; the values the
  // host passed must come back unchanged.
  void press(_GamePlay& game, float x, float y, SHORT button = 1, SHORT shift = 0) {
    // The object is a parameter so that a test can press through a second instance. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    Pointer p{button, shift, x, y};
    ASSERT_EQ(game.Form_MouseDown(surface_.hdc(), &p.button, &p.shift, &p.x, &p.y), S_OK);
    expectUnchanged(p, button, shift, x, y);
  }
  void move(float x, float y) {
    Pointer p{1, 0, x, y};
    ASSERT_EQ(game_->Form_MouseMove(surface_.hdc(), &p.button, &p.shift, &p.x, &p.y), S_OK);
    expectUnchanged(p, 1, 0, x, y);
  }
  void release(float x, float y) {
    Pointer p{1, 0, x, y};
    ASSERT_EQ(game_->Form_MouseUp(surface_.hdc(), &p.button, &p.shift, &p.x, &p.y), S_OK);
    expectUnchanged(p, 1, 0, x, y);
  }
  // Exact float comparison is right here: the values are only passed by reference, never computed
  // with.
  static void expectUnchanged(const Pointer& p, SHORT button, SHORT shift, float x, float y) {
    EXPECT_EQ(p.button, button);
    EXPECT_EQ(p.shift, shift);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
  }

  // Declared before game_, so it is destroyed after it and the object is released while its
  // drawing surface still exists.
  TableSurface surface_{1100, 800};
  TableLayout layout_ = TableLayout::ofThisScreen();
  ComRef<_GamePlay> game_;
};

TEST_F(GamePlayVtable, TheDealDrawsTheTableOnTheHostsSurface) {
  const float g = layout_.gap;
  EXPECT_STREQ(nameOf(lookAtCard(g + 2, 12)), "back") << "stock";
  EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(2), 10)), "felt") << "empty waste";
  // A column's face-up card lies 5 lower for each card beneath it: column 1 at 121, column 7 with
  // six beneath at 121 + 30 = 151.
  for (int column = 1; column <= 7; ++column) {
    EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(column), 121.0F + 5 * (column - 1))), "face")
        << "top card of column " << column;
  }
  for (int foundation = 4; foundation <= 7; ++foundation) {
    EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(foundation), 10)), "felt")
        << "empty foundation over column " << foundation;
  }
}

TEST_F(GamePlayVtable, PressingTheStockDealsToTheWasteUntilItIsEmptyThenRecycles) {
  // Adding 35 and 48 to a corner puts the pointer inside the card, away from its edges.
  const float g = layout_.gap;
  // Right and middle buttons, with shift keys held, press alike.
  press(*game_.get(), g + 2 + 35, 12 + 48, 2, 1);
  EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(2), 10)), "face") << "waste after one press";
  // The columns take 1 + 2 + ... + 7 = 28 of 52 cards, leaving 24 in the stock. With one card
  // dealt per press, these 23 presses and the one above empty it, so the next press recycles.
  for (int pressed = 2; pressed <= 24; ++pressed) press(*game_.get(), g + 2 + 35, 12 + 48, 4, 0);
  EXPECT_STREQ(nameOf(lookAtCard(g - 2, 8)), "felt") << "the empty stock shows its slot";

  press(*game_.get(), g - 2 + 35, 8 + 48);  // the empty stock's slot: recycle
  EXPECT_STREQ(nameOf(lookAtCard(g + 2, 12)), "back") << "stock after the recycle";
  EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(2), 10)), "felt") << "waste after the recycle";
}

TEST_F(GamePlayVtable, ADraggedCardFollowsThePointerAndARefusedDropSendsItBack) {
  const float x = layout_.columnX(1);
  press(*game_.get(), x + 35, 121 + 48);
  move(x + 35, 121 + 48 + 150);
  move(x + 35, 121 + 48 + 250);
  // The card keeps its offset from the pointer: gripped 48 below its top edge, with the pointer at
  // 121 + 48 + 250 = 419, its top is at 371. Column 1 holds a single card, so lifting it bares the
  // slot.
  EXPECT_STREQ(nameOf(lookAtCard(x, 121 + 250)), "face") << "the card under the pointer";
  EXPECT_STREQ(nameOf(lookAtCard(x, 121)), "felt") << "the column's slot, uncovered";

  release(x + 35, 121 + 48 + 250);  // on the bare table: no pile takes it
  EXPECT_STREQ(nameOf(lookAtCard(x, 121)), "face") << "the card is back in its column";
  EXPECT_STREQ(nameOf(lookAtCard(x, 121 + 250)), "felt") << "nothing left where it was dropped";
}

TEST_F(GamePlayVtable, TheDoubleClickMovesTheLastPressedCardOrLeavesIt) {
  // Form_DblClick takes no position and acts on the card pressed last. The first press deals a
  // card to the waste; pressing and releasing that card in place then makes it the one to move.
  press(*game_.get(), layout_.gap + 2 + 35, 12 + 48);
  press(*game_.get(), layout_.columnX(2) + 35, 10 + 48);  // the waste's only card, picked up
  release(layout_.columnX(2) + 35, 10 + 48);
  ASSERT_EQ(game_->Form_DblClick(surface_.hdc()), S_OK);
  // Only an ace goes onto an empty foundation; whichever it was, the card lies in one place.
  const Look waste = lookAtCard(layout_.columnX(2), 10);
  const Look foundation = lookAtCard(layout_.columnX(4), 10);
  // The deal is random, so both outcomes are accepted; two faces would mean a duplicated card and
  // two felts a lost one.
  EXPECT_TRUE((waste == Look::Face && foundation == Look::Felt) ||
              (waste == Look::Felt && foundation == Look::Face))
      << "waste " << nameOf(waste) << ", first foundation " << nameOf(foundation);
}

TEST_F(GamePlayVtable, TwoObjectsPlayOneAndTheSameGame) {
  // Neither initialized nor dealt through this object, so its press can only work on the board the
  // fixture set up.
  ComRef<_GamePlay> second = createGamePlay();
  ASSERT_TRUE(second);
  press(*second.get(), layout_.gap + 2 + 35, 12 + 48);
  EXPECT_STREQ(nameOf(lookAtCard(layout_.columnX(2), 10)), "face")
      << "the second object's press dealt from the first one's stock";
}

TEST_F(GamePlayVtable, ShufflingMoreThanTheDeckFailsWithSubscriptOutOfRange) {
  EXPECT_EQ(game_->Shuffle(53), failure(9));
  const auto left = windows::testing::takeErrorInfo();
  ASSERT_TRUE(left.present);
  EXPECT_EQ(left.description, L"Subscript out of range");
  // The refused call must leave the deck usable, and 52 is the largest count accepted.
  EXPECT_EQ(game_->Shuffle(52), S_OK);
}

TEST_F(GamePlayVtable, TheSettingsMessageShowsAndChangesNothing) {
  expectMessage([&] { return game_->mnuSettings_Click(surface_.hdc()); }, L"No Settings!",
                L"Sorry, no settings to play with yet, check out the website for updates.");
  EXPECT_STREQ(nameOf(lookAtCard(layout_.gap + 2, 12)), "back");
}

TEST(GamePlayIdentity, TheObjectAnswersForItsInterfacesAndErrorInformation) {
  ComRef<_GamePlay> game = createGamePlay();
  ASSERT_TRUE(game);
  ComRef<IUnknown> alias;
  EXPECT_EQ(game->QueryInterface(comGuid(identity::kInterfaceAliasId), alias.putVoid()), S_OK);
  ComRef<ISupportErrorInfo> errors;
  ASSERT_EQ(game->QueryInterface(IID_ISupportErrorInfo, errors.putVoid()), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(kInterfaceId), S_OK);
  // S_FALSE is itself a success code, so the exact value is compared; a SUCCEEDED check would pass
  // for either answer.
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
  ComRef<IUnknown> none;
  // Class factories belong to the class object, not to the instances it creates, so this interface
  // must be refused.
  EXPECT_EQ(game->QueryInterface(IID_IClassFactory, none.putVoid()), E_NOINTERFACE);
}

}  // namespace
