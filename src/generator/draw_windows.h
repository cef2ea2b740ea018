// The question the draw-window filters ask of the draw file for a candidate: did a draw of
// the last weeks up to the evaluation date give it a number of hits?
#ifndef KUGELWERK_GENERATOR_DRAW_WINDOWS_H_
#define KUGELWERK_GENERATOR_DRAW_WINDOWS_H_

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "draws/draw_file.h"
#include "draws/draw_masks.h"
#include "evaluation/hit_count.h"
#include "evaluation/window_draws.h"

class DrawWindows {
 public:
  virtual ~DrawWindows() = default;
  // True when a draw dated after the evaluation date minus 7 * `weeks` days, and not after
  // it, has `hits` or more numbers in common with `candidate`.
  virtual bool Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) = 0;
};

// The windows of one run over the request's snapshot. A window that reaches back before the
// first draw (the filter over every draw) is answered from the snapshot's index of drawn sets,
// in a few look-ups whatever the length of the history. Any other window is gathered from the
// snapshot's masks on its first question, from its first draw on, and kept for the run (a run
// asks of three windows at most).
class SnapshotWindows final : public DrawWindows {
 public:
  // `draws` must outlive this object.
  SnapshotWindows(const DrawSnapshot& draws, double evaluation_day);
  // Throws std::runtime_error when the draw file is missing or unreadable.
  bool Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) override;

 private:
  const DrawMasks& Masks(const std::vector<DrawRecord>& records);
  bool ReachedUpToEvaluationDay(const std::vector<DrawRecord>& records, const DrawMasks& masks,
                                const PreparedNumbers& candidate, int32_t hits,
                                ShortTermWindow window) const;

  const DrawSnapshot& draws_;
  double evaluation_day_;
  // The snapshot's, or made for a snapshot assembled without them.
  std::shared_ptr<const DrawMasks> masks_;
  std::vector<std::pair<int32_t, WindowDraws>> windows_;  // by weeks
};

#endif  // KUGELWERK_GENERATOR_DRAW_WINDOWS_H_
