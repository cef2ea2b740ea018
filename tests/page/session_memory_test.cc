// What a live session costs: its page after the start, with the chart's picture drawn once
// the browser asked for it, and after the clicks a visitor makes most.
#include <gtest/gtest.h>
#include <malloc.h>

#include "draws/demo_history.h"
#include "rtl/date_text.h"
#include "server/session_settings.h"
#include "tests/fixtures/page_fixture.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Both pages of a session start the same way; the first also fills what the process
// allocates once (fonts, the drawing library's caches).
void UseLikeAVisitor(PageFixture& fixture) {
  fixture.Start();
  fixture->IWImage1->png();
  fixture.Event("IWImageButton1", "click");
  fixture.Event("IWImageButton2", "click");
  fixture.Event("IWGradButton4", "click");
  fixture->IWImage1->png();
}

TEST(SessionMemory, ALiveSessionHoldsAtMostItsShare) {
  const std::vector<DrawRecord> history = MakeDemoHistory(*rtl::ParseDate("28.09.2017"), 1955);
  {
    PageFixture warm_up(history);
    UseLikeAVisitor(warm_up);
  }
  // The decoded draw file is the process's, shared by every session: it does not count.
  std::size_t before = HeapInUse();
  std::size_t draw_file = 0;
  {
    const MemoryDrawSource source(EncodeDrawFile(history));
    draw_file = HeapInUse() - before;
  }
  before = HeapInUse();
  PageFixture fixture(history);
  UseLikeAVisitor(fixture);
  const std::size_t held = HeapInUse() - before - draw_file;
  std::printf("a live session holds %zu bytes, %zu of them the chart's picture\n", held,
              fixture->IWImage1->png().size());
  EXPECT_LE(held, kMaxSessionBytes);
}

}  // namespace
