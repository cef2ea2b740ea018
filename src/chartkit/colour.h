// Colours of chart drawing.
#ifndef KUGELWERK_CHARTKIT_COLOUR_H_
#define KUGELWERK_CHARTKIT_COLOUR_H_

#include <cstdint>

namespace chartkit {

// An opaque RGB colour; charts are drawn on a white, non-transparent background.
struct Colour {
  uint8_t r;
  uint8_t g;
  uint8_t b;

  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kGreen{0x00, 0x80, 0x00};
inline constexpr Colour kRed{0xFF, 0x00, 0x00};
inline constexpr Colour kNavy{0x00, 0x00, 0x80};
inline constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Colour kBlack{0x00, 0x00, 0x00};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_COLOUR_H_
