// The application-wide controller: the designed server settings, the port from the
// settings file beside the executable, and the controller's events.
#ifndef KUGELWERK_SERVER_SERVER_CONTROLLER_H_
#define KUGELWERK_SERVER_SERVER_CONTROLLER_H_

#include <filesystem>
#include <memory>
#include <string>

#include "server/session_settings.h"
#include "server/operating_limits.h"
#include "server/user_session.h"
#include "web/gzip.h"

enum class TLogMode { loNone, loFile };
enum class TNonSSLRequest { nsAccept, nsRedirect, nsBlock };

class TIWServerController {
 public:
  // The settings file is the executable's path with ".ini" as its extension.
  explicit TIWServerController(std::filesystem::path settings_file);

  // Designed settings; only Port, Workers and Sessions change at run time, before the
  // server listens.
  const std::string AppName = "Kugelwerk";
  const std::string URLBase = "/Kugelwerk/";
  int Port = 81;
  // Threads that run the pages' handlers; 0 chooses by the number of cores.
  int Workers = 0;
  SessionSettings Sessions;
  const int SessionTimeout = 120;  // minutes
  const bool RestartExpiredSession = true;
  const bool AllowMultipleSessionsPerUser = false;
  struct {
    const bool SessionCookies = false;
    // Our own host: the suffix of the session cookie's name.
    const std::string CookieNameSuffix = "kugelwerk";
  } const CookieOptions;
  struct {
    const bool CheckSameIP = false;
    const bool ShowSecurityErrorDetails = false;
  } const SecurityOptions;
  struct {
    // Chosen by measuring what the answers cost against what they save.
    const int Level = web::kAnswerGzipLevel;
  } const Compression;
  const std::string CacheDir = "Temp/";
  const TLogMode Log = TLogMode::loFile;
  const bool LogSessionEvents = true;
  const bool ShowLoadingAnimation = true;
  const std::string IECompatibilityMode = "IE=11";
  struct {
    const TNonSSLRequest NonSSLRequest = TNonSSLRequest::nsAccept;
  } const SSLOptions;
  // From the settings file, beside the port.
  ServerLimits Limits;
  // [Charts] CacheMB: megabytes of chart pictures the sessions share; 0 keeps none.
  int ChartCacheMB = 32;
  // [Shop] BaseUrl: the online shop "Tipp abgeben" hands the tips to; empty: none.
  std::string ShopBaseUrl;
  const std::string DisplayName = AppName + " WEB";
  const std::string Description =
      AppName + " als Internetversion zur Berechnung und Auswertung von Lottotipps";

  // Controller events.
  void IWServerControllerBaseCreate();
  std::unique_ptr<TIWUserSession> IWServerControllerBaseNewSession();
  // Leaves the browser the server detected as it is: no browser is replaced or refused.
  void IWServerControllerBaseBrowserCheck() {}

  // The head lines of every page, in their order.
  std::string HeadHtml() const;
  const std::filesystem::path& settings_file() const { return settings_file_; }

 private:
  void GetSettings();
  void SaveSettings();

  std::filesystem::path settings_file_;
};

// The executable's own path, found through the process, not the working directory.
std::filesystem::path ExecutablePath();

#endif  // KUGELWERK_SERVER_SERVER_CONTROLLER_H_
