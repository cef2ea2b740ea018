#include "chartkit/row_changes.h"

#include <algorithm>

namespace chartkit {

RowChanges::RowChanges(int width, int height)
    : width_(std::max(0, width)), rows_(static_cast<size_t>(std::max(0, height))) {}

void RowChanges::Clear() { std::fill(rows_.begin(), rows_.end(), Span{}); }

void RowChanges::Mark(int y, int left, int right) {
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (y < 0 || y >= static_cast<int>(rows_.size()) || left >= right) return;
  Span& row = rows_[static_cast<size_t>(y)];
  row = row.empty() ? Span{left, right} : Span{std::min(row.begin, left), std::max(row.end, right)};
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

RowChanges::Span RowChanges::Changed(int y) const {
  if (y == 0) return {0, width_};
  return rows_[static_cast<size_t>(y)];
}

}  // namespace chartkit
