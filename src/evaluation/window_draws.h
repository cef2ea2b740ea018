// The draws of one short-term window gathered once, for asking about many tips whether any of
// them reaches a number of hits. The generator asks this for every candidate that reaches its
// draw-window filters, so the answer comes from a scan over masks, without the draw file.
#ifndef KUGELWERK_EVALUATION_WINDOW_DRAWS_H_
#define KUGELWERK_EVALUATION_WINDOW_DRAWS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "draws/draw_record.h"
#include "evaluation/hit_count.h"
#include "evaluation/short_term_window.h"

class WindowDraws {
 public:
  // `masks`: the WinningMask of each of `records` (draws/draw_masks.h), made once per file.
  WindowDraws(std::span<const DrawRecord> records, std::span<const uint64_t> masks,
              ShortTermWindow window);

  std::size_t size() const { return regular_.size() + irregular_.size(); }

  // True when some draw of the window gives `tip` at least `wanted_hits` hits, counted as the
  // ticket check counts them: the answer FirstWindowHit gives.
  bool AnyReaches(const PreparedNumbers& tip, int wanted_hits) const;

 private:
  std::vector<uint64_t> regular_;           // masks of six distinct numbers from 1 to 49
  std::vector<PreparedNumbers> irregular_;  // every other record, counted pair by pair
};

#endif  // KUGELWERK_EVALUATION_WINDOW_DRAWS_H_
