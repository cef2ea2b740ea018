// The hit balance: every tip against every draw of a window, counted by result and, for the
// draws from 04.05.2013 on, by prize class (Gewinnklasse).
//
// The rules of the game changed on 04.05.2013, and a draw is counted by the rules of its day:
//   - Before, a draw has an additional number (Zusatzzahl). It counts with 3, 4 or 5 hits, and
//     only where the record holds one from 1 to 49 that is not one of the six winning numbers
//     (records of draws without one hold 0). The super number counts only with 6 hits. The
//     classes of those years changed several times, so these draws are counted by result only.
//   - From that day on there is no additional number. The super number counts with 2 to 6
//     hits, and each result is one of the prize classes 1 (6 + Superzahl) to 9 (2 + Superzahl).
// "5 + Superzahl" therefore exists only from 04.05.2013 on, "5 + Zusatzzahl" only before it.
// A draw gives a tip one result at most, in its highest form: 5 hits with the additional
// number are "5 + Zusatzzahl", not also "5". The player's super number is the last digit of the
// ticket number; while it is unknown no super number is ever hit, so every result is counted
// in its form without it.
#ifndef KUGELWERK_BALANCE_HIT_BALANCE_H_
#define KUGELWERK_BALANCE_HIT_BALANCE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "draws/draw_record.h"
#include "evaluation/hit_count.h"

// The results, best first: the order of the balance's columns and the rank of a best draw.
enum class Result : uint8_t {
  k6Super,
  k6,
  k5Additional,
  k5Super,
  k5,
  k4Additional,
  k4Super,
  k4,
  k3Additional,
  k3Super,
  k3,
  k2Super,
};
inline constexpr int kResults = 12;
inline constexpr int kPrizeClasses = 9;

// The result of `hits` pair hits, with or without the additional and the super number, in the
// draw's era (`counts_additional`: before 04.05.2013, HasAdditionalNumber); nullopt when that
// is no result at all (fewer hits, or 2 without super number).
std::optional<Result> Classify(int hits, bool additional_hit, bool super_hit,
                               bool counts_additional);

// The prize class (1 to 9) of a result of a draw from 04.05.2013 on; nullopt for the results
// with the additional number, which only older draws have.
std::optional<int> PrizeClass(Result result);

// The result of one draw for one tip of six distinct numbers from 1 to 49, counted pair by
// pair: the plain statement of the rules, against which the fast count is measured.
// `super_number`: the player's digit, nullopt for unknown.
std::optional<Result> ResultOf(const DrawRecord& draw, const SixNumbers& tip,
                               std::optional<int> super_number);

// Draws with after < Datum <= up_to: after the start date, up to the evaluation date.
struct BalanceWindow {
  double after;
  double up_to;
};

struct TipBalance {
  std::array<int32_t, kResults> results{};       // by Result
  std::array<int32_t, kPrizeClasses> classes{};  // [0] is class 1
  struct Best {
    Result result;
    double day;  // the latest draw with the best result
    int tip;     // index of the tip (for the total)
  };
  std::optional<Best> best;
};

struct HitBalance {
  int draws = 0;               // draws in the window
  int draws_with_classes = 0;  // of them from 04.05.2013 on
  std::vector<TipBalance> tips;
  TipBalance total;
};

// `tip_masks`: one per tip, the mask of its numbers (NumberMask of six distinct numbers from 1
// to 49); 0 stands for a row that is no such tip and counts nothing. The draws may be in any
// order; records of a damaged file count pair by pair, as the ticket check counts them.
HitBalance ComputeHitBalance(std::span<const DrawRecord> draws, BalanceWindow window,
                             std::span<const uint64_t> tip_masks, std::optional<int> super_number);

#endif  // KUGELWERK_BALANCE_HIT_BALANCE_H_
