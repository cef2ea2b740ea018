// The wheel for a request: the smallest of the full wheel, the known designs, the
// constructions and unions of them, improved by the search while the request's time lasts,
// and proven over every m-subset before anything is claimed.
#ifndef KUGELWERK_WHEELS_WHEEL_BUILDER_H_
#define KUGELWERK_WHEELS_WHEEL_BUILDER_H_

#include <cstdint>
#include <optional>
#include <string>

#include "wheels/cover_search.h"
#include "wheels/wheel.h"

namespace wheels {

struct BuiltWheel {
  Wheel wheel;
  uint64_t covered = 0;  // m-subsets meeting some tip in t points, counted exhaustively
  uint64_t subsets = 0;  // all m-subsets of the points
  bool Proven() const { return covered == subsets; }
  double Coverage() const { return subsets == 0 ? 1.0 : double(covered) / double(subsets); }
};

// The smallest wheel ready without search (full wheel, known design, construction, union of
// those), unproven; nullopt when there is none.
std::optional<Wheel> ReadyWheel(int points, Guarantee guarantee);

// nullopt when no wheel of at most kMaxWheelTips tips was found and there is no budget.
std::optional<BuiltWheel> BuildWheel(int points, Guarantee guarantee, std::optional<int> budget,
                                     Deadline deadline);

// "Vollsystem", "Systemtabelle", "Konstruktion", "Suche".
std::string SourceText(Source source);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_WHEEL_BUILDER_H_
