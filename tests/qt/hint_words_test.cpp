// SPDX-License-Identifier: MIT
// The hint's words: the cards named as game::cardText writes them, and the moves said in them.
#include "desktop/hint_words.h"

#include <gtest/gtest.h>

#include <string>

#include "kestrance/game/card_text.h"
#include "kestrance/game/contract.h"

namespace kestrance::desktop {
namespace {

game::CardId idWritten(const std::string& text) {
  for (game::CardId id = game::kFirstCard; id <= game::kLastCard; ++id) {
    if (game::cardText(id) == text) return id;
  }
  ADD_FAILURE() << "no card " << text;
  return 0;
}

TEST(HintWordsTest, NamesEachCardByTheIdentityCardTextWrites) {
  const struct {
    const char* text;
    const char* words;
  } cases[] = {
      {"JH", "the jack of hearts"},  {"QS", "the queen of spades"}, {"AC", "the ace of clubs"},
      {"TD", "the ten of diamonds"}, {"KH", "the king of hearts"},  {"7S", "the seven of spades"},
  };
  for (const auto& [text, words] : cases) {
    EXPECT_EQ(cardWords(idWritten(text)).toStdString(), words) << text;
  }
  EXPECT_EQ(cardWords(0).toStdString(), "a card");
}

}  // namespace
}  // namespace kestrance::desktop
