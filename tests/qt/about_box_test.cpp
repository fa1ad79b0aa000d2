// SPDX-License-Identifier: MIT
// Help > About: the version of this build, the licence, and the credit of the deck in use.
#include "desktop/about_box.h"

#include <gtest/gtest.h>

#include "kestrance/version.h"

namespace kestrance::desktop {
namespace {

// Runs one parameterised test over three decks, one for each way a deck can be credited: drawn by
// the program, installed with a licence, or the player's own. Each case pairs a deck entry with
// the phrase expected for it, and aboutText is called directly, so no window or settings are
// involved.
struct Case {
  const char* what;
  cards::DeckEntry deck;
  // Written as it stands in the text after HTML escaping, and sought as a part of it, not as the
  // whole.
  QString credit;
};

class AboutBoxTest : public ::testing::TestWithParam<Case> {};

TEST_P(AboutBoxTest, NamesTheVersionTheLicenceAndTheDeck) {
  const QString text = aboutText(GetParam().deck);
  EXPECT_TRUE(text.contains(QStringLiteral("Kestrance Solitaire ") + QString::fromLatin1(kVersion)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("MIT licence"))) << text.toStdString();
  EXPECT_TRUE(text.contains(GetParam().credit)) << text.toStdString();
}

// The lambda makes what the end of the test's name, as in "/drawn". GoogleTest accepts only unique
// names of ASCII letters, digits and underscores there, so a new case needs a what without spaces
// or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Decks, AboutBoxTest,
    ::testing::Values(Case{"drawn", cards::drawnDeckEntry(),
                           QStringLiteral("drawn by Kestrance itself")},
                      Case{"packaged",
                           {.key = QStringLiteral("gnome:anglo"),
                            .name = QStringLiteral("Anglo"),
                            .path = QStringLiteral("/usr/share/aisleriot/cards/anglo.svgz"),
                            .origin = cards::DeckOrigin::Installed,
                            .licence = QStringLiteral("GPL-3+")},
                           QStringLiteral("Cards: Anglo, licence GPL-3+")},
                      // A name of the player's own is text, not markup.
                      Case{"users",
                           {.key = QStringLiteral("user:mine"),
                            .name = QStringLiteral("<b>Mine</b>"),
                            .path = QStringLiteral("/home/p/mine.svg"),
                            .origin = cards::DeckOrigin::Users,
                            .licence = {}},
                           QStringLiteral("Cards: &lt;b&gt;Mine&lt;/b&gt;, your own deck")}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kestrance::desktop
