#include "chartkit/row_changes.h"

#include <algorithm>

namespace chartkit {

RowChanges::RowChanges(int width, int height)
    : width_(std::max(0, width)),
      rows_(static_cast<size_t>(std::max(0, height))),
      all_{0, width_} {}

void RowChanges::Clear() { std::fill(rows_.begin(), rows_.end(), Row{}); }

void RowChanges::Mark(int y, int left, int right) {
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (y < 0 || y >= static_cast<int>(rows_.size()) || left >= right) return;
  Row& row = rows_[static_cast<size_t>(y)];
  // Mostly a row's first change, or one beside its last: shapes come from left to right.
  if (row.count == 0) {
    row.spans[0] = {left, right};
    row.count = 1;
    return;
  }
  Span& last = row.spans[static_cast<size_t>(row.count - 1)];
  if (left >= last.begin && left <= last.end + kJoin) {
    last.end = std::max(last.end, right);
    return;
  }
  // The new span takes in those it meets; the others keep their order around it.
  Span joined{left, right};
  int kept = 0;
  int at = 0;  // where the joined span goes
  for (int i = 0; i < row.count; ++i) {
    const Span span = row.spans[static_cast<size_t>(i)];
    if (span.end + kJoin >= joined.begin && joined.end + kJoin >= span.begin) {
      joined = {std::min(span.begin, joined.begin), std::max(span.end, joined.end)};
      continue;
    }
    if (span.end < joined.begin) ++at;
    row.spans[static_cast<size_t>(kept++)] = span;
  }
  if (kept == kMaxSpans) {
    // No room: the two nearest neighbours become one, counting the new span among them.
    std::array<Span, kMaxSpans + 1> all;
    std::copy_n(row.spans.begin(), at, all.begin());
    all[static_cast<size_t>(at)] = joined;
    std::copy_n(row.spans.begin() + at, kept - at, all.begin() + at + 1);
    size_t nearest = 0;
    for (size_t i = 1; i + 1 < all.size(); ++i) {
      if (all[i + 1].begin - all[i].end < all[nearest + 1].begin - all[nearest].end) nearest = i;
    }
    all[nearest].end = all[nearest + 1].end;
    std::copy(all.begin() + static_cast<ptrdiff_t>(nearest) + 2, all.end(),
              all.begin() + static_cast<ptrdiff_t>(nearest) + 1);
    std::copy_n(all.begin(), kMaxSpans, row.spans.begin());
    row.count = kMaxSpans;
    return;
  }
  std::copy_backward(row.spans.begin() + at, row.spans.begin() + kept,
                     row.spans.begin() + kept + 1);
  row.spans[static_cast<size_t>(at)] = joined;
  row.count = kept + 1;
}

void RowChanges::AddSharpRect(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  Mark(top, left, right);
  Mark(bottom, left, right);
}

void RowChanges::AddArea(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  // Clipped first, so that a huge box costs no more than the picture's rows.
  const int last = std::min(bottom, static_cast<int>(rows_.size()) - 1);
  for (int y = std::max(top, 0); y <= last; ++y) Mark(y, left, right);
}

std::span<const RowChanges::Span> RowChanges::ChangedSpans(int y) const {
  if (y == 0) return all_.empty() ? std::span<const Span>() : std::span<const Span>(&all_, 1);
  const Row& row = rows_[static_cast<size_t>(y)];
  return std::span<const Span>(row.spans.data(), static_cast<size_t>(row.count));
}

}  // namespace chartkit
