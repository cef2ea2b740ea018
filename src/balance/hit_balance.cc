#include "balance/hit_balance.h"

#include <algorithm>
#include <bit>

#include "draws/additional_number.h"

namespace {

constexpr int kMaxNumber = 49;
constexpr int kTipsPerWord = 64;

// The additional number of a draw that has one: 1 to 49 and not one of the six winning
// numbers (a damaged record could repeat one; it would then count twice). 0 for none.
int AdditionalNumber(const DrawRecord& draw) {
  if (!HasAdditionalNumber(draw.Datum)) return 0;
  const int number = draw.Zahlen[6];
  if (number < 1 || number > kMaxNumber) return 0;
  const auto winning = std::span(draw.Zahlen).first<6>();
  return std::find(winning.begin(), winning.end(), number) == winning.end() ? number : 0;
}

bool SuperNumberHit(const DrawRecord& draw, std::optional<int> super_number) {
  return super_number && draw.Zahlen[7] == *super_number;
}

// A later draw with the same result is the better one to show: it is the one a player
// remembers.
void NoteBest(TipBalance& balance, Result result, double day, int tip) {
  if (!balance.best || result < balance.best->result ||
      (result == balance.best->result && day >= balance.best->day)) {
    balance.best = TipBalance::Best{result, day, tip};
  }
}

void Tally(TipBalance& balance, Result result, bool with_classes) {
  ++balance.results[static_cast<int>(result)];
  if (with_classes) {
    if (const auto prize_class = PrizeClass(result)) ++balance.classes[*prize_class - 1];
  }
}

// Up to 64 tips against every draw of the window. For each number, the set of tips holding
// it is one word; a draw's hit counts for all tips at once are the sum of the six words of its
// winning numbers, added bit-sliced (three words hold the bits 1, 2 and 4 of every tip's
// count). A winning number that stands twice in a damaged record is added twice, and one
// outside 1 to 49 adds nothing: the pair count of the ticket check.
void CountWord(std::span<const DrawRecord> draws, BalanceWindow window,
               std::span<const uint64_t> tip_masks, int first_tip, std::optional<int> super_number,
               std::vector<TipBalance>& tips) {
  std::array<uint64_t, 256> holders{};  // by the record's byte value; only 1 to 49 are set
  for (std::size_t t = 0; t < tip_masks.size(); ++t) {
    for (uint64_t m = tip_masks[t]; m != 0; m &= m - 1) {
      holders[std::countr_zero(m)] |= uint64_t{1} << t;
    }
  }
  for (const DrawRecord& draw : draws) {
    if (!(draw.Datum > window.after && draw.Datum <= window.up_to)) continue;
    uint64_t ones = 0, twos = 0, fours = 0;
    for (int i = 0; i < 6; ++i) {
      const uint64_t word = holders[draw.Zahlen[i]];
      const uint64_t carry = ones & word;
      ones ^= word;
      fours |= twos & carry;  // a count never passes 6
      twos ^= carry;
    }
    const bool super_hit = SuperNumberHit(draw, super_number);
    const bool counts_additional = HasAdditionalNumber(draw.Datum);
    // Most draws give every tip fewer than two hits; two count only with the super number.
    const uint64_t two_or_more = twos | fours;
    const uint64_t three_or_more = fours | (twos & ones);
    if (three_or_more == 0 && (two_or_more == 0 || !super_hit || counts_additional)) continue;

    const uint64_t additional = holders[AdditionalNumber(draw)];
    const std::array<uint64_t, 7> exactly = {
        0,
        0,
        ~fours & twos & ~ones,
        ~fours & twos & ones,
        fours & ~twos & ~ones,
        fours & ~twos & ones,
        fours & twos & ~ones,
    };
    for (int hits = 2; hits <= 6; ++hits) {
      for (const bool additional_hit : {true, false}) {
        uint64_t set = exactly[hits] & (additional_hit ? additional : ~additional);
        if (set == 0) continue;
        const auto result = Classify(hits, additional_hit, super_hit, counts_additional);
        if (!result) continue;
        for (; set != 0; set &= set - 1) {
          const int tip = first_tip + std::countr_zero(set);
          Tally(tips[tip], *result, !counts_additional);
          NoteBest(tips[tip], *result, draw.Datum, tip);
        }
      }
    }
  }
}

}  // namespace

std::optional<Result> Classify(int hits, bool additional_hit, bool super_hit,
                               bool counts_additional) {
  using enum Result;
  if (hits >= 6) return super_hit ? k6Super : k6;
  if (counts_additional) {
    switch (hits) {
      case 5:
        return additional_hit ? k5Additional : k5;
      case 4:
        return additional_hit ? k4Additional : k4;
      case 3:
        return additional_hit ? k3Additional : k3;
      default:
        return std::nullopt;
    }
  }
  switch (hits) {
    case 5:
      return super_hit ? k5Super : k5;
    case 4:
      return super_hit ? k4Super : k4;
    case 3:
      return super_hit ? k3Super : k3;
    case 2:
      if (super_hit) return k2Super;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<int> PrizeClass(Result result) {
  using enum Result;
  switch (result) {
    case k6Super:
      return 1;
    case k6:
      return 2;
    case k5Super:
      return 3;
    case k5:
      return 4;
    case k4Super:
      return 5;
    case k4:
      return 6;
    case k3Super:
      return 7;
    case k3:
      return 8;
    case k2Super:
      return 9;
    case k5Additional:
    case k4Additional:
    case k3Additional:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Result> ResultOf(const DrawRecord& draw, const SixNumbers& tip,
                               std::optional<int> super_number) {
  const int hits = CountHits(WinningNumbers(draw), tip);
  const int additional = AdditionalNumber(draw);
  const bool additional_hit =
      additional != 0 && std::find(tip.begin(), tip.end(), additional) != tip.end();
  return Classify(hits, additional_hit, SuperNumberHit(draw, super_number),
                  HasAdditionalNumber(draw.Datum));
}

HitBalance ComputeHitBalance(std::span<const DrawRecord> draws, BalanceWindow window,
                             std::span<const uint64_t> tip_masks, std::optional<int> super_number) {
  HitBalance balance;
  balance.tips.resize(tip_masks.size());
  for (const DrawRecord& draw : draws) {
    if (!(draw.Datum > window.after && draw.Datum <= window.up_to)) continue;
    ++balance.draws;
    if (!HasAdditionalNumber(draw.Datum)) ++balance.draws_with_classes;
  }
  for (std::size_t first = 0; first < tip_masks.size(); first += kTipsPerWord) {
    const std::size_t count = std::min<std::size_t>(kTipsPerWord, tip_masks.size() - first);
    CountWord(draws, window, tip_masks.subspan(first, count), static_cast<int>(first), super_number,
              balance.tips);
  }
  for (const TipBalance& tip : balance.tips) {
    for (int r = 0; r < kResults; ++r) balance.total.results[r] += tip.results[r];
    for (int c = 0; c < kPrizeClasses; ++c) balance.total.classes[c] += tip.classes[c];
    if (tip.best) NoteBest(balance.total, tip.best->result, tip.best->day, tip.best->tip);
  }
  return balance;
}
