// The search for wheels no construction gives: simulated annealing over a fixed number of
// tips, as in the literature on covering designs. The cost is the number of m-subsets no tip
// meets in t points; a move swaps one point of one tip for a point of an uncovered subset,
// and only the subsets through those two points change, so a move costs a few hundred
// look-ups instead of a recount.
#ifndef KUGELWERK_WHEELS_COVER_SEARCH_H_
#define KUGELWERK_WHEELS_COVER_SEARCH_H_

#include <chrono>
#include <cstdint>
#include <optional>

#include "wheels/wheel.h"

namespace wheels {

using Deadline = std::chrono::steady_clock::time_point;

// Whether the search can hold a count for every m-subset and move fast enough to matter.
bool Searchable(int points, Guarantee guarantee);

// The fewest tips found before the deadline: a greedy cover first (or `start`, a wheel that
// covers), then annealing with one tip fewer whenever the last count covered. Every wheel
// it returns covers completely; nullopt only when the search is not possible.
std::optional<Wheel> SearchFewestTips(int points, Guarantee guarantee, const Wheel* start,
                                      Deadline deadline, uint64_t seed);

// At most `tips` tips covering as many m-subsets as the search finds before the deadline,
// starting from the first `tips` tips of `start` when given.
std::optional<Wheel> SearchMostCoverage(int points, Guarantee guarantee, int tips,
                                        const Wheel* start, Deadline deadline, uint64_t seed);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_COVER_SEARCH_H_
