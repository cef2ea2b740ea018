// The short-term check's question, answered fast for the generator's candidate tests: did a
// tip reach a number of hits in any draw of the last weeks up to the evaluation date?
#ifndef KUGELWERK_EVALUATION_SHORT_TERM_WINDOW_H_
#define KUGELWERK_EVALUATION_SHORT_TERM_WINDOW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "draws/draw_record.h"
#include "evaluation/hit_count.h"

// The draws dated after end - 7 * weeks and up to end (day counts): `weeks` whole weeks
// ending with the evaluation date. A huge `weeks` (the generator passes 1000000) reaches back
// to the first draw.
struct ShortTermWindow {
  double end = 0;
  int32_t weeks = 0;

  bool Contains(double draw_day) const { return draw_day > end - 7.0 * weeks && draw_day <= end; }
};

// The winning numbers of a draw file, prepared once (per request or per generation run) for
// counting many candidates against them.
class DrawHitTable {
 public:
  explicit DrawHitTable(std::span<const DrawRecord> records);

  std::size_t size() const { return days_.size(); }
  double day(std::size_t i) const { return days_[i]; }
  int Hits(std::size_t i, const PreparedNumbers& tip) const { return CountHits(draws_[i], tip); }

 private:
  std::vector<double> days_;
  std::vector<PreparedNumbers> draws_;
};

// The first draw of the window, in file order, that gives `tip` at least `wanted_hits` hits;
// nullopt when none does. The file order is kept (not the date order), as the page's own
// check walks the file: both stop on the same record.
std::optional<std::size_t> FirstWindowHit(const DrawHitTable& draws, const PreparedNumbers& tip,
                                          int wanted_hits, ShortTermWindow window);

#endif  // KUGELWERK_EVALUATION_SHORT_TERM_WINDOW_H_
