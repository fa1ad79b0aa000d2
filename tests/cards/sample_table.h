// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kestrance/automation/object.h"
#include "kestrance/automation/value.h"
#include "kestrance/cards/card_ids.h"

namespace kestrance::cards::sample {

// A game in progress laid out as the game lays its table on a screen `screenWidth` pixels wide,
// made through the engine's late-bound calls: every kind of picture shows (faces of each kind,
// backs, the three symbol pictures) and column 2 ends in a run of five face-up cards, the block
// that drag tests and benchmarks pick up.
struct Table {
  float gap = 0;
  std::array<float, 8> columnX{};  // by column number, 1 to 7
  std::vector<CardId> run;         // column 2's face-up run, bottom first
  CardId runTop = 0;
};

class Dealer {
 public:
  Dealer(automation::Object& engine, std::int32_t& hdc) : engine_(engine), hdc_(hdc) {}

  void call(std::string_view name, std::vector<automation::Value> args) {
    automation::invokeByName(engine_, name, args);
  }
  static automation::Value i16(int v) { return automation::Value(static_cast<std::int16_t>(v)); }

  void symbol(int id, int picture, float x, int y) {
    call("DealSymbol", {automation::Value::ref(hdc_), i16(id), i16(picture), x, i16(y)});
  }
  void card(int id, bool faceUp, float x, int y) {
    call("SetCardStatus", {i16(id), faceUp});
    call("SetCardDisabled", {i16(id), !faceUp});
    call("DealCard", {automation::Value::ref(hdc_), i16(id), x, i16(y)});
  }

 private:
  automation::Object& engine_;
  std::int32_t& hdc_;
};

inline Table dealSampleTable(automation::Object& engine, std::int32_t& hdc, int screenWidth) {
  Dealer d(engine, hdc);
  Table t;
  t.gap = (static_cast<float>(screenWidth) - 497.0f) / 8.0f;
  for (int k = 1; k <= 7; ++k) {
    t.columnX[static_cast<std::size_t>(k)] =
        71.0f * static_cast<float>(k - 1) + static_cast<float>(k) * t.gap;
  }
  d.call("SetDefaultValues", {});

  std::array<bool, kLastCard + 1> used{};
  const auto take = [&used](int id) {
    used[static_cast<std::size_t>(id)] = true;
    return id;
  };
  // Clubs 1-13, diamonds 14-26, hearts 27-39, spades 40-52.
  const std::array<std::vector<int>, 8> faceUp{
      {{}, {}, {52, 25, 11, 36, 9}, {20}, {48, 34}, {31}, {37, 49, 35}, {28}}};
  for (int k = 1; k <= 7; ++k) {
    for (const int id : faceUp[static_cast<std::size_t>(k)]) take(id);
  }
  for (const int id : {1, 2, 3, 14, 38, 44, 22}) take(id);
  int pool = 1;
  const auto next = [&] {
    while (used[static_cast<std::size_t>(pool)]) ++pool;
    return take(pool);
  };

  for (int k = 1; k <= 7; ++k) {
    const float x = t.columnX[k];
    d.symbol(113 + k, 0, x, 121);
    if (k == 1) continue;  // an empty column
    int y = 121;
    for (int n = 1; n < k; ++n, y += 5) d.card(next(), false, x, y);
    for (const int id : faceUp[static_cast<std::size_t>(k)]) {
      d.card(id, true, x, y);
      if (k == 2) t.run.push_back(static_cast<CardId>(id));
      y += 16;
    }
  }
  d.symbol(121, 3, t.gap - 2, 8);
  for (int n = 1; n <= 9; ++n) {
    const int step = n == 1 ? 0 : n == 2 ? 2 : 4;
    d.card(next(), false, t.gap - 2 + static_cast<float>(step), 8 + step);
  }
  d.symbol(122, 1, t.columnX[2], 10);
  for (const int id : {22, 44, 38}) d.card(id, true, t.columnX[2], 10);
  for (std::size_t f = 0; f < 4; ++f) d.symbol(123 + static_cast<int>(f), 1, t.columnX[4 + f], 10);
  for (const int id : {1, 2, 3}) d.card(id, true, t.columnX[4], 10);
  d.card(14, true, t.columnX[5], 10);
  t.runTop = t.run.back();
  return t;
}

}  // namespace kestrance::cards::sample
