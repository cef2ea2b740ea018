/*
 * Keeps a picture as an ordered list of opaque pieces and builds its rows from them. Add checks
 * each rectangle or label against the picture, stores it, and files its number under every band of
 * kBandWidth columns it reaches. GroundUnder uses those bands to find the one colour a box sits
 * on. PieceRows copies each band's list sorted by top row. As rows are asked for from the top, it
 * keeps each band's pieces that cover the current row and repaints only the spans RowChanges
 * reports, reusing the row above elsewhere.
 */
#include "chartkit/picture_pieces.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <utility>

namespace chartkit {
namespace {

// The C library's fill of 32-bit units, which is vectorised, where a loop here is not at
// this build's optimisation level.
void FillWords(uint32_t* words, int count, uint32_t word) {
  // wmemset writes wchar_t units, so reusing it for 32-bit words needs wchar_t to be 32 bits; the
  // assert stops the build where it is not.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(words), static_cast<wchar_t>(word),
               static_cast<size_t>(count));
}

}  // namespace

// The band count rounds up: a width of 600 gives (600 + 255) / 256 = 3 bands, the last covering
// columns 512 to 599.
PicturePieces::PicturePieces(int width, int height)
    : width_(width), height_(height), bands_((width + kBandWidth - 1) / kBandWidth) {}

// Clears the pieces, the held labels and every band, then adds the ground as piece 0, so every
// pixel has a piece and later pieces lie over it.
void PicturePieces::Start(uint32_t ground) {
  pieces_.clear();
  labels_.clear();
  for (std::vector<uint32_t>& band : bands_) band.clear();
  Add({0, 0, width_, height_, ground, nullptr});
}

void PicturePieces::AddRect(int left, int top, int right, int bottom, uint32_t colour) {
  Add({left, top, right, bottom, colour, nullptr});
}

// The raw pointer is taken before the shared_ptr moves into labels_, which keeps the sprite's
// pixels alive as long as this picture, even if the sprite cache drops it.
void PicturePieces::AddLabel(std::shared_ptr<const TextSprite> label, int left, int top) {
  Add({left, top, left + label->width, top + label->height, 0, label.get()});
  labels_.push_back(std::move(label));
}

// Build and GroundUnder index bands and rows by a piece's columns, so an empty or outlying piece
// is refused here.
void PicturePieces::Add(const Piece& piece) {
  if (piece.left < 0 || piece.top < 0 || piece.right > width_ || piece.bottom > height_ ||
      piece.left >= piece.right || piece.top >= piece.bottom) {
    throw std::invalid_argument("a piece must lie within the picture");
  }
  // A piece's number is its index in pieces_, so the numbers in any band rise in drawing order.
  const auto number = static_cast<uint32_t>(pieces_.size());
  pieces_.push_back(piece);
  // Every band that columns [left, right) touch: left 250 and right 300 give bands 0 and 1, since
  // 299 / 256 = 1.
  for (int band = piece.left / kBandWidth; band <= (piece.right - 1) / kBandWidth; ++band) {
    bands_[band].push_back(number);
  }
}

std::optional<uint32_t> PicturePieces::GroundUnder(int left, int top, int right, int bottom) const {
  auto reaches_in = [&](const Piece& piece) {
    return piece.left < right && piece.right > left && piece.top < bottom && piece.bottom > top;
  };
  std::vector<uint32_t>& found = found_;
  found.clear();
  // A piece spanning several bands is found once per band; sorting and unique leave each candidate
  // once, in drawing order.
  for (int band = left / kBandWidth; band <= (right - 1) / kBandWidth; ++band) {
    for (const uint32_t number : bands_[band]) {
      if (reaches_in(pieces_[number])) found.push_back(number);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // The last rectangle that covers the box gives its colour, where no piece after it puts
  // another one: a label beside it whose margin reaches in is still of the ground there.
  auto ground = found.rbegin();
  // Searching from the last drawn backwards finds the topmost rectangle covering the whole box;
  // labels never count as ground.
  for (; ground != found.rend(); ++ground) {
    const Piece& piece = pieces_[*ground];
    if (piece.label == nullptr && piece.left <= left && piece.right >= right && piece.top <= top &&
        piece.bottom >= bottom) {
      break;
    }
  }
  if (ground == found.rend()) return std::nullopt;
  // Masked to the RGB bytes, so pieces that differ only in the unused top byte still match.
  const uint32_t colour = pieces_[*ground].colour & 0xFFFFFF;
  // ground.base() points one past the ground's element, so this walks only the pieces drawn after
  // it.
  for (auto later = ground.base(); later != found.end(); ++later) {
    const Piece& piece = pieces_[*later];
    if (piece.label == nullptr) {
      if ((piece.colour & 0xFFFFFF) != colour) return std::nullopt;
      continue;
    }
    // Only the label's pixels inside the box are compared: with a label at column 2 whose ink is
    // in columns 4 and 5, a box from column 5 fails, and one from column 6 sees only white margin.
    for (int y = std::max(top, piece.top); y < std::min(bottom, piece.bottom); ++y) {
      const uint32_t* pixels =
          &piece.label->pixels[static_cast<size_t>(y - piece.top) * piece.label->width];
      for (int x = std::max(left, piece.left); x < std::min(right, piece.right); ++x) {
        if ((pixels[x - piece.left] & 0xFFFFFF) != colour) return std::nullopt;
      }
    }
  }
  return pieces_[*ground].colour;
}

PieceRows::PieceRows(const PicturePieces& pieces, const RowChanges& changes)
    : pieces_(pieces),
      changes_(changes),
      bands_(pieces.bands_.size()),
      last_(static_cast<size_t>(pieces.width())),
      before_(static_cast<size_t>(pieces.width())),
      differ_(1, RowChanges::Span{0, pieces.width()}) {
  if (changes.width() != pieces.width() || changes.height() != pieces.height()) {
    throw std::invalid_argument("the row changes are of a picture of another size");
  }
  for (size_t band = 0; band < bands_.size(); ++band) {
    std::vector<uint32_t>& by_top = bands_[band].by_top;
    by_top = pieces.bands_[band];
    // stable_sort keeps drawing order among pieces with the same top row.
    std::stable_sort(by_top.begin(), by_top.end(), [&](uint32_t a, uint32_t b) {
      return pieces.pieces_[a].top < pieces.pieces_[b].top;
    });
  }
}

// Because each band's next only moves forward, a smaller y than the last call would miss pieces
// already passed.
void PieceRows::Build(int y, int begin, int end, uint32_t* row) {
  constexpr int kBandWidth = PicturePieces::kBandWidth;
  const std::vector<PicturePieces::Piece>& pieces = pieces_.pieces_;
  // Visits each band the columns reach: begin 300 and end 520 give bands 1 and 2.
  for (int number = begin / kBandWidth; number * kBandWidth < end; ++number) {
    Band& band = bands_[number];
    for (; band.next < band.by_top.size() && pieces[band.by_top[band.next]].top <= y; ++band.next) {
      const uint32_t reached = band.by_top[band.next];
      // Inserting by piece number keeps covering in drawing order, so later pieces are painted
      // over earlier ones.
      band.covering.insert(std::upper_bound(band.covering.begin(), band.covering.end(), reached),
                           reached);
    }
    // Rows are [top, bottom), so a piece whose bottom is y no longer covers row y.
    std::erase_if(band.covering, [&](uint32_t piece) { return pieces[piece].bottom <= y; });
    const int band_begin = std::max(begin, number * kBandWidth);
    const int band_end = std::min(end, (number + 1) * kBandWidth);
    for (const uint32_t covering : band.covering) {
      const PicturePieces::Piece& piece = pieces[covering];
      const int from = std::max(band_begin, piece.left);
      const int to = std::min(band_end, piece.right);
      // A covering piece may lie outside this call's columns within the band.
      if (from >= to) continue;
      if (piece.label == nullptr) {
        FillWords(row + from, to - from, piece.colour);
      } else {
        const TextSprite& label = *piece.label;
        std::memcpy(
            row + from,
            &label.pixels[static_cast<size_t>(y - piece.top) * label.width + from - piece.left],
            sizeof(uint32_t) * static_cast<size_t>(to - from));
      }
    }
  }
}

RowAndAbove PieceRows::Rows(int y) {
  if (y == 0) {
    Build(0, 0, pieces_.width(), last_.data());
    differ_.assign(1, {0, pieces_.width()});
    return {last_.data(), nullptr};
  }
  const std::span<const RowChanges::Span> changed = changes_.ChangedSpans(y);
  // An unchanged row equals the one above, so one buffer serves as both.
  if (changed.empty()) return {last_.data(), last_.data()};
  // before_ becomes the last row, then this one where it differs from the last: where this
  // row changes, it is built anew, so the last row is copied only around that (a label's
  // rows change in the same columns one after the other).
  auto copy = [&](int begin, int end) {
    if (begin < end) std::copy(last_.begin() + begin, last_.begin() + end, before_.begin() + begin);
  };
  auto built = changed.begin();
  // differ_ holds the columns where before_ is stale. Copies from last_ only there, skipping what
  // this row rebuilds: differ_ {0, 100} with a change at {40, 60} copies [0, 40) and [60, 100).
  for (const RowChanges::Span span : differ_) {
    int from = span.begin;
    for (; built != changed.end() && built->begin < span.end; ++built) {
      copy(from, std::min(built->begin, span.end));
      from = std::max(from, built->end);
      // A changed span running past this differ_ span is kept for the next one, which it may also
      // cover.
      if (built->end > span.end) break;
    }
    copy(from, span.end);
  }
  for (const RowChanges::Span span : changed) Build(y, span.begin, span.end, before_.data());
  // After the swap last_ is row y and before_ is row y - 1, differing only in the changed spans,
  // which differ_ records for the next call.
  std::swap(last_, before_);
  differ_.assign(changed.begin(), changed.end());
  return {last_.data(), before_.data()};
}

}  // namespace chartkit
