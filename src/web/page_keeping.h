// How a page outlives its session. A session ends (a restart, an eviction, the idle time, an
// instance lost behind the proxy) while its browser still shows the page: the browser keeps a
// short snapshot of what the player set up, sent with every answer, and hands it to whichever
// server meets it without a session. The application knows the hand-over; what a snapshot
// holds, and the rules its values must pass, are the page's.
#ifndef KUGELWERK_WEB_PAGE_KEEPING_H_
#define KUGELWERK_WEB_PAGE_KEEPING_H_

#include <functional>
#include <string>
#include <string_view>

#include "web/page.h"

namespace web {

// What became of the state of a session that ended, for the player to read.
enum class RestoreNote {
  kRestored,     // the browser's snapshot was taken
  kRefused,      // the browser's snapshot broke a rule and was dropped as a whole
  kNothingKept,  // the browser brought none
};

struct PageKeeping {
  // The snapshot of a page as it stands. Unset: pages keep nothing. It reads only controls
  // marked kept (Control::MarkKept): the page makes it anew only when one of them changed.
  // It is form-encoded: a field named with "_" is the page's own (a version, what the page
  // does not show as a value), made only of controls kept in the server only
  // (Control::KeptIn::kServerOnly); any other is a control's name and its value as the page shows
  // it, which the browser reads from its page after every answer (kugelwerk.js), so that the
  // server sends the snapshot only when its own fields changed (Page::KeptSnapshotVersion).
  std::function<std::string(const Page&)> snapshot;
  // The snapshot's own fields alone (those named with "_"), so that learning whether they
  // changed costs less than the whole snapshot. Unset: they are cut from `snapshot`.
  std::function<std::string(const Page&)> own_fields;
  // Takes a browser's snapshot, on a page just created and shown. It is outside input: false
  // refuses it as a whole, and the application drops the page with whatever this left on it.
  std::function<bool(Page&, std::string_view)> restore;
  // Tells the player on the page what became of the session that ended.
  std::function<void(Page&, RestoreNote)> note;
};

}  // namespace web

#endif  // KUGELWERK_WEB_PAGE_KEEPING_H_
