// Kugelwerk: registers the server controller and the page class, then hands over to the
// stand-alone launcher.
#include "draws/draw_file.h"
#include "page/form2.h"
#include "server/launcher.h"
#include "server/server_controller.h"

int main() {
  TIWServerController controller(std::filesystem::path(ExecutablePath()).replace_extension(".ini"));
  const FileDrawSource draws;
  return RunStandAlone(controller, [&draws, &controller](web::SessionData&) {
    return std::make_unique<TIWForm2>(PageEnvironment{
        .draws = draws, .picture_server = "", .request_budget = controller.Limits.request_budget});
  });
}
