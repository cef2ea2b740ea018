// Kugelwerk: registers the server controller and the page class, then hands over to the
// stand-alone launcher.
#include "api/api_router.h"
#include "charts/chart_cache.h"
#include "draws/draw_history.h"
#include "page/form2.h"
#include "page/page_restore.h"
#include "server/launcher.h"
#include "server/server_controller.h"

int main() {
  // The settings file is the executable's path with its extension replaced by .ini.
  TIWServerController controller(std::filesystem::path(ExecutablePath()).replace_extension(".ini"));
  DrawHistory draws;
  std::unique_ptr<api::ApiRouter> api;
  // Each call builds a new router from the controller's limits and proxies, then from the settings
  // file where it can be read, and puts it in `api`.
  auto make_api = [&controller, &draws, &api]() -> web::SessionlessApi {
    api::ApiSettings settings;
    settings.request_budget = controller.Limits.request_budget;
    settings.trusted_proxies = web::TrustedProxies::Parse(controller.Sessions.TrustedProxies);
    if (auto ini = rtl::IniFile::Read(controller.settings_file())) {
      api::ReadApiSettings(*ini, settings);
    }
    api = std::make_unique<api::ApiRouter>(std::move(settings), draws);
    // The handler reaches the router through `api`, captured by reference, so it calls whichever
    // router the latest call built.
    return {.handle = [&api](const web::Request& request) { return api->Handle(request); },
            .runs_long = [](const web::Request& request) { return api::RunsLong(request); }};
  };
  return RunStandAlone(
      controller,
      [&controller, &draws](web::SessionData&) {
        // Made with the first session, when the launcher has read the settings.
        static ChartCache charts(static_cast<std::size_t>(controller.ChartCacheMB) << 20);
        // One page per session over the shared draw history; the chart cache is static, built
        // once, and ChartCacheMB << 20 turns megabytes into bytes: 64 gives 67108864.
        return std::make_unique<TIWForm2>(
            PageEnvironment{.draws = draws,
                            .picture_server = "",
                            .request_budget = controller.Limits.request_budget,
                            .tip_price_cents = controller.Limits.tip_price_cents,
                            .chart_cache = &charts,
                            .shop_base_address = controller.ShopBaseUrl});
      },
      MainPageKeeping(),
      [&controller, &draws] { draws.LimitFileSize(controller.Limits.draw_file_max_bytes); },
      [&draws] { return draws.Describe() + "\n"; }, make_api);
}
