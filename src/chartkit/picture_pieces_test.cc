#include "chartkit/picture_pieces.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace chartkit {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF008000;

// A label of 6 x 4 pixels on white, with ink only in its middle two columns.
std::shared_ptr<const TextSprite> Label() {
  auto label = std::make_shared<TextSprite>();
  label->width = 6;
  label->height = 4;
  label->pixels.assign(24, kWhite);
  for (int y = 0; y < 4; ++y) label->pixels[y * 6 + 2] = label->pixels[y * 6 + 3] = 0xFF202020;
  return label;
}

// Where a label goes, the ground must be of one colour; the pieces tell without pixels.
TEST(PicturePieces, GroundUnderIsTheColourLeftThereByTheLastRectangleCoveringIt) {
  PicturePieces pieces(40, 20);
  pieces.Start(kWhite);
  pieces.AddRect(20, 5, 30, 20, kGreen);  // a bar
  pieces.AddLabel(Label(), 2, 2);         // ink in columns 4 and 5
  struct Case {
    const char* name;
    int left, top, right, bottom;
    std::optional<uint32_t> ground;
  };
  const Case cases[] = {
      {"on the ground alone", 10, 0, 18, 10, kWhite},
      {"on the bar alone", 22, 8, 28, 12, kGreen},
      {"partly on the bar", 15, 8, 25, 12, std::nullopt},
      {"reaching into a label's white margin", 6, 2, 12, 6, kWhite},
      {"reaching onto a label's ink", 5, 2, 12, 6, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pieces.GroundUnder(c.left, c.top, c.right, c.bottom), c.ground);
  }
}

}  // namespace
}  // namespace chartkit
