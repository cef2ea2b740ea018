// The per-session data object: empty by design; the page holds the session's state.
#ifndef KUGELWERK_SERVER_USER_SESSION_H_
#define KUGELWERK_SERVER_USER_SESSION_H_

#include "web/session_store.h"

class TIWUserSession : public web::SessionData {};

#endif  // KUGELWERK_SERVER_USER_SESSION_H_
