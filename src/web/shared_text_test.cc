/*
 * Checks that SharedText keeps one pooled string per distinct text, also when several threads add
 * the same texts at once, and that TextProperty holds a copy of its own only while its text
 * differs from the layout's shared text. The tests compare string addresses, not just contents,
 * because the sharing is what they check.
 */
#include "web/shared_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "web/text_property.h"

namespace web {
namespace {

TEST(SharedText, EqualTextsShareOneCopy) {
  const SharedText a("position:absolute;left:3px;top:7px;");
  const SharedText b(std::string("position:absolute;left:3px;top:7px;"));
  const SharedText other("position:absolute;left:3px;top:8px;");
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_NE(&a.str(), &other.str());
  EXPECT_EQ(other.str(), "position:absolute;left:3px;top:8px;");
  EXPECT_TRUE(SharedText().empty());
  // An empty literal and an empty std::string meet in the same pool entry; a default SharedText
  // instead points at its own static empty string.
  EXPECT_EQ(&SharedText("").str(), &SharedText(std::string()).str());
}

// Pages are built on several worker threads at once; each text must still exist once.
TEST(SharedText, PagesBuiltAtOnceShareTheSameCopies) {
  constexpr int kThreads = 4;
  constexpr int kTexts = 500;
  std::array<std::vector<const std::string*>, kThreads> seen;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < kTexts; ++i) {
        seen[t].push_back(&SharedText("Hilfe zu Option " + std::to_string(i)).str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each thread adds texts 0 to 499 in the same order, so equal address lists mean each text
  // entered the pool once, whichever thread added it.
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
  EXPECT_EQ(*seen[0][7], "Hilfe zu Option 7");
}

TEST(TextProperty, IsThePagesOwnOnlyWhileItDiffersFromTheLayout) {
  const SharedText layout("Tipps erzeugen");
  TextProperty caption(layout);
  EXPECT_EQ(&caption.str(), &layout.str());

  // False because the text already shows exactly this.
  EXPECT_FALSE(caption.Set("Tipps erzeugen"));
  EXPECT_TRUE(caption.Set("Berechnung läuft ..."));
  EXPECT_EQ(caption.str(), "Berechnung läuft ...");
  EXPECT_TRUE(caption.Set("Abbrechen"));
  EXPECT_EQ(caption.str(), "Abbrechen");

  // Back at the layout's text, the page holds no copy of its own.
  EXPECT_TRUE(caption.Set("Tipps erzeugen"));
  EXPECT_EQ(&caption.str(), &layout.str());
}

}  // namespace
}  // namespace web
