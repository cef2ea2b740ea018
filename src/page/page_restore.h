// The main page's snapshot: what a player set up (the tips with their keep marks, the edits,
// check boxes, calendars and tabs), taken back on a new session when the old one is gone.
#ifndef KUGELWERK_PAGE_PAGE_RESTORE_H_
#define KUGELWERK_PAGE_PAGE_RESTORE_H_

#include <string>
#include <string_view>

#include "page/form2.h"
#include "web/page_keeping.h"

// Marks what the snapshot reads as kept, once the page is built.
void MarkKeptState(TIWForm2& page);
std::string SnapshotOfPage(const TIWForm2& page);
// On a page just created and shown; false refuses the snapshot as a whole and leaves the page
// half-restored, to be dropped.
bool RestorePage(TIWForm2& page, std::string_view snapshot);
// The note in the status line.
void NoteRestore(TIWForm2& page, web::RestoreNote note);

// The three for the application, on pages that are TIWForm2.
web::PageKeeping MainPageKeeping();

#endif  // KUGELWERK_PAGE_PAGE_RESTORE_H_
