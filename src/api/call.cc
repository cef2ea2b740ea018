/*
 * Maps a missing or unreadable draw file to a 503 naming Zahlen08.dat; for a present file it gives
 * nullopt, and any other state gets the unreadable text.
 */
#include "api/call.h"

namespace api {

std::optional<Answer> DrawsUnavailable(const DrawSnapshot& draws) {
  switch (draws.state) {
    case DrawFileState::kPresent:
      return std::nullopt;
    case DrawFileState::kMissing:
      return ErrorAnswer(503, "Datenbank nicht vorhanden:Zahlen08.dat");
    case DrawFileState::kUnreadable:
      break;
  }
  return ErrorAnswer(503, "Die Datenbank Zahlen08.dat kann nicht gelesen werden.");
}

}  // namespace api
