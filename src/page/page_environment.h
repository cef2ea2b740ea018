// What a page takes from its process: the draw file, the address of the picture server,
// the clock's today, the shared chart pictures and the shop. Tests hand in their own.
#ifndef KUGELWERK_PAGE_PAGE_ENVIRONMENT_H_
#define KUGELWERK_PAGE_PAGE_ENVIRONMENT_H_

#include <chrono>
#include <functional>
#include <string>

#include "draws/draw_file.h"
#include "rtl/day_count.h"

class ChartCache;

struct PageEnvironment {
  const DrawSource& draws;
  // Prefix of the page's pictures ("/zahlen/...", "/images/..."); empty: this server.
  std::string picture_server;
  std::function<double()> today = rtl::Today;
  // The time one request may spend searching tips.
  std::chrono::milliseconds request_budget{5000};
  // The price of one tip in cent, for the cost of a wheel.
  int tip_price_cents = 120;
  // Chart pictures shared with the other sessions; none: every chart is drawn anew.
  ChartCache* chart_cache = nullptr;
  // The online shop's base address ("https://..."); empty: no shop, "Tipp abgeben" only
  // keeps the tips in the browser.
  std::string shop_base_address{};
};

#endif  // KUGELWERK_PAGE_PAGE_ENVIRONMENT_H_
