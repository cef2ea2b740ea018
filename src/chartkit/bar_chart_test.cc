/*
 * Tests BarChart by drawing it onto RecordingPainter, which logs every fill, text and line end
 * instead of producing pixels, and then checking the positions, sizes, colours and order of what
 * was logged. Most tests build a chart, optionally fix the left axis with FixLeftAxis, call Draw,
 * and locate bars by their colour and left-axis labels by their right alignment. Label anchors are
 * the reference points: the y of the "0" label marks the bar baseline and the y of the top label
 * marks the top of the range. Two tests use CairoPainter or RenderPng, so they depend on real
 * glyph metrics and real PNG output.
 */
#include "chartkit/bar_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "chartkit/cairo_painter.h"
#include "chartkit/painter.h"

namespace chartkit {
namespace {

// Records every call, with text metrics close to DejaVu Sans's.
class RecordingPainter : public Painter {
 public:
  // A logged FillRect call; order is taken from the same counter as Text::order, so fills and
  // texts can be compared by drawing order.
  struct Fill {
    Rect rect;
    Colour colour;
    int order;
  };
  struct Text {
    std::string text;
    Point anchor;
    TextStyle style;
    int order;
  };

  // Logs the rectangle and colour and advances the shared order counter.
  void FillRect(const Rect& rect, Colour colour) override {
    fills.push_back({rect, colour, order_++});
  }
  // Keeps only the two end points, with no order number, width or colour; the tests use them only
  // to check that coordinates are finite.
  void StrokeLine(Point from, Point to, double, Colour) override {
    line_ends.push_back(from);
    line_ends.push_back(to);
  }
  // The string_view is copied, so the log stays valid after the caller's buffer is gone.
  void DrawText(std::string_view text, Point anchor, const TextStyle& style) override {
    texts.push_back({std::string(text), anchor, style, order_++});
  }
  // The width is 0.62 × size for each byte, so at size 19 the text "400" measures 0.62 × 19 × 3 ≈
  // 35.3 px wide and 1.17 × 19 ≈ 22.2 px high; a UTF-8 character such as ä counts as two bytes.
  TextSize MeasureText(std::string_view text, const TextStyle& style) override {
    return {0.62 * style.size * text.size(), 1.17 * style.size};
  }

  // Returns the fills of one colour in drawing order, so index 0 is the first bar drawn in that
  // colour.
  std::vector<Fill> FillsIn(Colour colour) const {
    std::vector<Fill> found;
    for (const Fill& fill : fills) {
      if (fill.colour == colour) found.push_back(fill);
    }
    return found;
  }
  // Returns the first match or nullptr; the pointer refers into texts and stays valid only while
  // texts is not changed.
  const Text* FindText(const std::string& text) const {
    for (const Text& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }
  // A label of the left axis: right-aligned beside its tick.
  const Text* FindLeftLabel(const std::string& text) const {
    for (const Text& t : texts) {
      if (t.text == text && t.style.h_align == HAlign::kRight) return &t;
    }
    return nullptr;
  }

  std::vector<Fill> fills;
  std::vector<Text> texts;
  std::vector<Point> line_ends;

 private:
  int order_ = 0;
};

// Fixes the range at minimum..maximum. The minimum is set twice, to 0 first and to its value last,
// and then automatic scaling is turned off so Draw uses this range instead of one taken from the
// data.
void FixLeftAxis(BarChart& chart, double minimum, double maximum) {
  chart.left_axis().SetMinimum(0);
  chart.left_axis().SetMaximum(maximum);
  chart.left_axis().SetMinimum(minimum);
  chart.left_axis().set_automatic(false);
}

// The lower edge of a rectangle; y grows downward, so this is where a bar stands.
double Bottom(const Rect& rect) { return rect.top + rect.height; }

// With the range fixed at 0..400, bars of 100, 200 and 400 should be 1/4, 1/2 and all of the
// distance from the "0" label to the "400" label.
TEST(BarChart, BarsStandOnTheAxisWithHeightsProportionalToTheirValues) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  series.set_marks_visible(false);
  series.Add(1, 100);
  series.Add(2, 200);
  series.Add(3, 400);
  FixLeftAxis(chart, 0, 400);
  RecordingPainter painter;
  chart.Draw(painter);

  std::vector<RecordingPainter::Fill> bars = painter.FillsIn(kGreen);
  ASSERT_EQ(bars.size(), 3u);
  const RecordingPainter::Text* zero = painter.FindLeftLabel("0");
  const RecordingPainter::Text* four = painter.FindLeftLabel("400");
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(four, nullptr);
  for (const auto& bar : bars) {
    EXPECT_NEAR(Bottom(bar.rect), zero->anchor.y, 1);
    EXPECT_GT(bar.rect.left, zero->anchor.x);  // right of the axis labels
    EXPECT_LT(bar.rect.left + bar.rect.width, BarChart::kWidth);
  }
  EXPECT_NEAR(bars[2].rect.top, four->anchor.y, 1);
  const double full_range = zero->anchor.y - four->anchor.y;
  EXPECT_NEAR(bars[0].rect.height, full_range / 4, 1);
  EXPECT_NEAR(bars[1].rect.height, full_range / 2, 1);
  EXPECT_NEAR(bars[2].rect.height, full_range, 1);
  // Three slots share the plot's width, the bars in their middles.
  const double slot = bars[1].rect.left - bars[0].rect.left;
  EXPECT_NEAR(bars[2].rect.left - bars[1].rect.left, slot, 1);
  // The 30 px margin leaves room for gaps between slots and for a right margin in the plot.
  EXPECT_GT(slot, (BarChart::kWidth - zero->anchor.x) / 3 - 30);
}

// The series holds 1, 2, 6, 10 and 20 with the range fixed at 2..10.
TEST(BarChart, BarsAreCutToTheSetRangeWithRoomBelowItsMinimum) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  series.set_marks_visible(false);
  for (double y : {1, 2, 6, 10, 20}) series.Add(series.Count() + 1, y);
  FixLeftAxis(chart, 2, 10);
  RecordingPainter painter;
  chart.Draw(painter);

  // A value below the minimum leaves no bar, the minimum itself a short one; a value above
  // the maximum ends there.
  std::vector<RecordingPainter::Fill> bars = painter.FillsIn(kGreen);
  // Only four bars, because the value 1 is below the minimum.
  ASSERT_EQ(bars.size(), 4u);
  const RecordingPainter::Text* ten = painter.FindLeftLabel("10");
  ASSERT_NE(ten, nullptr);
  // The bar for the minimum 2 still has height, because bars start below the minimum, at 1 when
  // the range is 2..10.
  EXPECT_GE(bars[0].rect.height, 5);
  EXPECT_LT(bars[0].rect.height, bars[1].rect.height);
  EXPECT_NEAR(bars[2].rect.top, ten->anchor.y, 1);
  // The bar for 20 is cut at the top of the range, level with the bar for 10.
  EXPECT_EQ(bars[3].rect.top, bars[2].rect.top);
  // The axis keeps the range as set for those who read it.
  EXPECT_EQ(chart.left_axis().Minimum(), 2);
  EXPECT_EQ(chart.left_axis().Maximum(), 10);
}

// Where the bars of a set range start: 5 % of the range below its minimum (down to a whole
// number from a whole minimum), never below 0, and from 0 when all values are equal. Read
// back from the heights of the smallest and the largest bar, which grow linearly from that
// floor.
TEST(BarChart, SetRangeIsDrawnFromALittleBelowItsMinimum) {
  struct Case {
    double minimum;
    double maximum;
    double floor;
  };
  // A worked example: for 2..10, 5 % of 8 is 0.4, and 2 − 0.4 = 1.6 is rounded down to 1. For
  // 326..398, 326 − 3.6 = 322.4 rounds to 322. For 3..100, 3 − 4.85 is below 0, so the floor is 0.
  // For 2.5..12.5 the floor is 2.5 − 0.5 = 2.
  const Case cases[] = {{2, 10, 1}, {326, 398, 322}, {3, 100, 0}, {0, 40, 0}, {2.5, 12.5, 2}};
  for (const Case& c : cases) {
    BarChart chart;
    BarSeries& series = chart.AddSeries(kGreen);
    series.set_marks_visible(false);
    series.Add(1, c.minimum);
    series.Add(2, c.maximum);
    FixLeftAxis(chart, c.minimum, c.maximum);
    RecordingPainter painter;
    chart.Draw(painter);

    std::vector<RecordingPainter::Fill> bars = painter.FillsIn(kGreen);
    // A value of 0 with a floor of 0 gives a bar of no height and no fill, so a range that starts
    // at 0 logs only the bar for its maximum.
    ASSERT_EQ(bars.size(), c.minimum > 0 ? 2u : 1u) << c.minimum;
    const double low = c.minimum > 0 ? bars[0].rect.height : 0;
    const double high = bars.back().rect.height;
    // Heights are linear in the value, so two bars give the scale; extending the smallest bar down
    // by low pixels gives the floor value.
    const double value_per_pixel = (c.maximum - c.minimum) / (high - low);
    // The floor may be off by 1.5 pixels' worth of value, to allow for rounding to whole pixels.
    EXPECT_NEAR(c.minimum - low * value_per_pixel, c.floor, 1.5 * value_per_pixel) << c.minimum;
    EXPECT_EQ(Bottom(bars[0].rect), Bottom(bars.back().rect)) << c.minimum;
  }

  BarChart flat;
  BarSeries& series = flat.AddSeries(kGreen);
  for (int x = 1; x <= 3; ++x) series.Add(x, 5);
  // For a range of zero width the bars are drawn from 0, so a value of 5 gives a tall bar rather
  // than none.
  FixLeftAxis(flat, 5, 5);
  RecordingPainter painter;
  flat.Draw(painter);
  std::vector<RecordingPainter::Fill> bars = painter.FillsIn(kGreen);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_GT(bars[0].rect.height, 100);
  EXPECT_EQ(bars[1].rect.height, bars[0].rect.height);
}

// The hidden series holds 100 and would otherwise raise the automatic axis to 100 or more.
TEST(BarChart, InactiveSeriesIsNeitherDrawnNorScaled) {
  BarChart chart;
  BarSeries& hidden = chart.AddSeries(kRed);
  hidden.Add(1, 100);
  hidden.set_active(false);
  BarSeries& shown = chart.AddSeries(kGreen);
  for (int x = 1; x <= 3; ++x) shown.Add(x, x);
  RecordingPainter painter;
  chart.Draw(painter);

  EXPECT_TRUE(painter.FillsIn(kRed).empty());
  EXPECT_EQ(painter.FillsIn(kGreen).size(), 3u);
  EXPECT_EQ(painter.FindLeftLabel("100"), nullptr);
  const RecordingPainter::Text* three = painter.FindLeftLabel("3");
  ASSERT_NE(three, nullptr);
  // The automatic axis ends at the largest shown value, 3, so the third bar reaches the "3" label.
  EXPECT_NEAR(painter.FillsIn(kGreen)[2].rect.top, three->anchor.y, 1);  // scaled to 3
}

TEST(BarChart, ValueMarksAreDrawnOverTheBarsOnlyWhenVisible) {
  for (bool visible : {true, false}) {
    BarChart chart;
    BarSeries& series = chart.AddSeries(kGreen);
    series.Add(1, 7.5);
    series.Add(2, 3);
    series.set_marks_visible(visible);
    RecordingPainter painter;
    chart.Draw(painter);

    const RecordingPainter::Text* mark = painter.FindText("7.5");
    ASSERT_EQ(mark != nullptr, visible);
    if (!visible) continue;
    const RecordingPainter::Fill bar = painter.FillsIn(kGreen)[0];
    // The mark's order is above that of the last fill, so it is painted after every bar and no bar
    // covers it.
    EXPECT_GT(mark->order, painter.fills.back().order);
    // The mark's anchor is at or above the top of its bar, and horizontally at the bar's centre.
    EXPECT_LE(mark->anchor.y, bar.rect.top);
    EXPECT_NEAR(mark->anchor.x, bar.rect.left + bar.rect.width / 2, 1);
  }
}

// Both cases have an empty value range, either with no data at all or with every value and both
// limits at 0.
TEST(BarChart, EmptyAndFlatRangesDrawWithoutBarsOrInvalidCoordinates) {
  struct Case {
    const char* name;
    int points;
    bool fixed;
  };
  const Case cases[] = {{"no points, automatic axes", 0, false},
                        {"49 zero counts, range 0..0", 49, true}};
  for (const Case& c : cases) {
    BarChart chart;
    BarSeries& series = chart.AddSeries(kGreen);
    for (int x = 1; x <= c.points; ++x) series.Add(x, 0);
    if (c.fixed) FixLeftAxis(chart, 0, 0);
    RecordingPainter painter;
    chart.Draw(painter);

    EXPECT_TRUE(painter.FillsIn(kGreen).empty()) << c.name;
    // Every coordinate that was logged must be finite; no NaN or infinity may reach the painter.
    for (const auto& fill : painter.fills) {
      EXPECT_TRUE(std::isfinite(fill.rect.left) && std::isfinite(fill.rect.top) &&
                  std::isfinite(fill.rect.width) && std::isfinite(fill.rect.height))
          << c.name;
    }
    for (const auto& text : painter.texts) {
      EXPECT_TRUE(std::isfinite(text.anchor.x) && std::isfinite(text.anchor.y)) << c.name;
    }
    for (const Point& end : painter.line_ends) {
      EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y)) << c.name;
    }
  }
}

// The bottom labels: centred texts on one row below the plot.
std::vector<RecordingPainter::Text> BottomLabels(const RecordingPainter& painter) {
  // Collects the texts anchored centre-top, the alignment the bottom-axis labels are drawn with,
  // sorted from left to right.
  std::vector<RecordingPainter::Text> labels;
  for (const auto& text : painter.texts) {
    if (text.style.h_align == HAlign::kCentre && text.style.v_align == VAlign::kTop) {
      labels.push_back(text);
    }
  }
  std::sort(labels.begin(), labels.end(),
            [](const auto& a, const auto& b) { return a.anchor.x < b.anchor.x; });
  return labels;
}

TEST(BarChart, BottomLabelsShowEveryNumberWhenTheyFitAndNeverOverlap) {
  const struct {
    int first;
    int last;
    bool every_x;
  } cases[] = {{1, 49, true}, {21, 279, false}, {1, 2, true}};
  for (const auto& c : cases) {
    BarChart chart;
    BarSeries& series = chart.AddSeries(kGreen);
    for (int x = c.first; x <= c.last; ++x) series.Add(x, x % 7);
    RecordingPainter painter;
    chart.Draw(painter);

    std::vector<RecordingPainter::Text> labels = BottomLabels(painter);
    ASSERT_FALSE(labels.empty()) << c.first;
    // Every x is labelled exactly when the case expects it.
    EXPECT_EQ(labels.size() == static_cast<size_t>(c.last - c.first + 1), c.every_x) << c.first;
    EXPECT_GE(std::stoi(labels.front().text), c.first);
    EXPECT_LE(std::stoi(labels.back().text), c.last);
    for (size_t i = 1; i < labels.size(); ++i) {
      // Two centred labels do not overlap when the distance between their centres is more than
      // half of each one's width added together.
      double half_widths = (painter.MeasureText(labels[i - 1].text, labels[i - 1].style).width +
                            painter.MeasureText(labels[i].text, labels[i].style).width) /
                           2;
      EXPECT_GT(labels[i].anchor.x - labels[i - 1].anchor.x, half_widths) << labels[i].text;
    }
  }
}

TEST(BarChart, CaptionIsNavyAndShrinksOnlyWhenWiderThanThePicture) {
  // At size 19 with the recording metrics this is too wide for the picture, so it must be drawn
  // smaller.
  const std::string long_caption =
      "Bei 12345 Ziehungen wurden 1234 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers "
      "(123 x 5 => 123 x 5-6-7)";
  for (const std::string& caption : {std::string("Ausstehende Zahlen"), long_caption}) {
    BarChart chart;
    chart.AddSeries(kGreen).Add(1, 1);
    chart.set_bottom_title(caption);
    RecordingPainter painter;
    chart.Draw(painter);

    const RecordingPainter::Text* title = painter.FindText(caption);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->style.colour, kNavy);
    double width = painter.MeasureText(caption, title->style).width;
    if (caption == long_caption) {
      EXPECT_LT(title->style.size, 19);
    } else {
      EXPECT_EQ(title->style.size, 19);
    }
    // The check takes the anchor as the caption's left edge and requires the whole measured
    // caption to fit inside the picture.
    EXPECT_GE(title->anchor.x, 0);
    EXPECT_LE(title->anchor.x + width, BarChart::kWidth);
    EXPECT_LE(title->anchor.y + painter.MeasureText(caption, title->style).height,
              BarChart::kHeight);
  }
}

// The recording painter measures text in proportion to its size; Cairo's hinted glyphs do not.
TEST(BarChart, CaptionDrawnWithCairoStaysInsideThePicture) {
  BarChart chart;
  chart.AddSeries(kGreen).Add(1, 1);
  chart.set_bottom_title(
      "Bei 1803 Ziehungen wurden 88 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers (0 x 5 => "
      "0 x 5-6-7)");
  // Cairo's real glyph widths are used here, not the proportional widths of the recording painter.
  CairoPainter painter(chart.width(), chart.height());
  chart.Draw(painter);
  cairo_surface_t* surface = painter.surface();
  // Flushes pending drawing so the image data is complete before its bytes are read.
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The caption band below the bottom labels, along both edges of the picture.
  for (int y = BarChart::kHeight - 40; y < BarChart::kHeight; ++y) {
    for (int x : {0, 1, 2, BarChart::kWidth - 3, BarChart::kWidth - 2, BarChart::kWidth - 1}) {
      uint32_t pixel;
      // Each pixel is a 32-bit word, 4 bytes, read in native byte order; masking away the top byte
      // leaves the colour, which must be white.
      std::memcpy(&pixel, pixels + y * stride + x * 4, sizeof pixel);
      EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
  }
}

// Charts are drawn on several threads at once, each on its own painter: what one thread
// draws never shows in another's picture.
TEST(BarChart, ChartsRenderedOnManyThreadsAtOnceAreTheSame) {
  // Three different charts: series colour alternates by index, and values follow (n × (i + 3)) mod
  // 17.
  std::vector<BarChart> charts(3);
  for (size_t i = 0; i < charts.size(); ++i) {
    BarSeries& series = charts[i].AddSeries(i % 2 ? kRed : kGreen);
    for (int n = 1; n <= 49; ++n) series.Add(n, (n * static_cast<int>(i + 3)) % 17);
    charts[i].set_bottom_title("Diagramm " + std::to_string(i));
  }
  std::vector<std::string> alone;
  // Rendered one after another, these are the reference PNGs.
  for (const BarChart& chart : charts) alone.push_back(chart.RenderPng());

  std::vector<std::vector<std::string>> drawn(4);
  {
    // The jthreads join when this block ends, so all rendering has finished before any result is
    // checked.
    std::vector<std::jthread> threads;
    for (size_t t = 0; t < drawn.size(); ++t) {
      threads.emplace_back([&, t] {
        for (int round = 0; round < 5; ++round) {
          for (size_t i = 0; i < charts.size(); ++i) {
            // Each thread starts at a different chart, shifted by thread and round, so different
            // charts are rendered at the same moment.
            drawn[t].push_back(charts[(i + t + round) % charts.size()].RenderPng());
          }
        }
      });
    }
  }
  for (size_t t = 0; t < drawn.size(); ++t) {
    for (size_t k = 0; k < drawn[t].size(); ++k) {
      // Recovers round and index from the order of push_back, mirroring the loop that rendered
      // them.
      const size_t round = k / charts.size();
      const size_t i = k % charts.size();
      EXPECT_EQ(drawn[t][k], alone[(i + t + round) % charts.size()]) << t << " " << k;
    }
  }
}

// On a phone the chart is drawn narrow: every text at least 12 px and inside the picture, a
// long caption broken into lines rather than shrunk, and the bottom labels thinned out.
TEST(BarChart, NarrowChartKeepsEveryTextReadableAndInsideThePicture) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  for (int n = 1; n <= 49; ++n) series.Add(n, 180 + n);
  const std::string caption =
      "Bei 4567 Ziehungen wurden 1234 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers "
      "(123 x 5 => 123 x 5-6-7)";
  chart.set_bottom_title(caption);
  RecordingPainter painter;
  chart.Draw(painter, ChartShape::kNarrow);

  const ChartLayout& layout = LayoutOf(ChartShape::kNarrow);
  std::string caption_lines;
  int bottom_labels = 0;
  for (const RecordingPainter::Text& text : painter.texts) {
    SCOPED_TRACE(text.text);
    // The left edge is the anchor moved back by the full width or half of it, according to the
    // horizontal alignment.
    EXPECT_GE(text.style.size, 12);
    const TextSize size = painter.MeasureText(text.text, text.style);
    const double left = text.style.h_align == HAlign::kLeft     ? text.anchor.x
                        : text.style.h_align == HAlign::kCentre ? text.anchor.x - size.width / 2
                                                                : text.anchor.x - size.width;
    EXPECT_GE(left, 0);
    EXPECT_LE(left + size.width, layout.width);
    EXPECT_LE(text.anchor.y + size.height, layout.height);
    // Caption lines are navy. Joining them with single spaces must give back the caption, so lines
    // are broken only at spaces and no word is lost.
    if (text.style.colour == kNavy) {
      caption_lines += (caption_lines.empty() ? "" : " ") + text.text;
    } else if (text.style.h_align == HAlign::kCentre && text.style.v_align == VAlign::kTop) {
      ++bottom_labels;
    }
  }
  EXPECT_EQ(caption_lines, caption);
  // With 49 values at most ten bottom labels remain.
  EXPECT_LE(bottom_labels, 10);
}

// The fingerprint names what a drawing shows: a chart built again alike has the same one, and
// any difference a viewer could see gives another.
TEST(BarChart, FingerprintTellsApartEveryChangeThatShows) {
  // Builds the same chart each time, changing one visible property when changed is 1 to 6: one
  // value, one point's colour, the marks, the maximum, automatic scaling, or the caption.
  auto build = [](int changed) {
    BarChart chart;
    BarSeries& series = chart.AddSeries(kGreen);
    for (int n = 1; n <= 49; ++n) {
      series.Add(n, n == 7 && changed == 1 ? 11 : 10, n == 5 && changed == 2 ? kRed : kGreen);
    }
    series.set_marks_visible(changed == 3);
    chart.left_axis().SetMaximum(changed == 4 ? 12 : 10);
    chart.left_axis().set_automatic(changed == 5);
    chart.set_bottom_title(changed == 6 ? "Ziehungen: 2" : "Ziehungen: 1");
    return chart.Fingerprint();
  };
  const uint64_t plain = build(0);
  // Two charts built the same way must have the same fingerprint, with no dependence on object
  // identity or addresses.
  EXPECT_EQ(build(0), plain);
  for (int changed = 1; changed <= 6; ++changed) EXPECT_NE(build(changed), plain) << changed;
}

}  // namespace
}  // namespace chartkit
