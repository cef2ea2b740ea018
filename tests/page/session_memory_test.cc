// What a live session costs: its page after the start, with the chart's picture drawn once
// the browser asked for it, and after the clicks a visitor makes most. The pages share the
// chart cache as the server's pages do (it is on by default, [Charts] CacheMB), so a chart
// that several sessions show is the cache's, not theirs; so are the layout's texts, which
// every page shares (web/shared_text.h). What remains is the session's own: its controls,
// their bindings and what its clicks changed.
#include <gtest/gtest.h>
#include <malloc.h>

#include "charts/chart_cache.h"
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
  ChartCache charts(std::size_t{32} << 20);  // the server's default size
  {
    PageFixture warm_up(history, "28.09.2017", &charts);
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
  PageFixture fixture(history, "28.09.2017", &charts);
  UseLikeAVisitor(fixture);
  const std::size_t held = HeapInUse() - before - draw_file;
  std::printf("a live session holds %zu bytes; its chart's picture of %zu bytes is shared\n", held,
              fixture->IWImage1->png().size());
  EXPECT_LE(held, kMaxSessionBytes);
}

}  // namespace
