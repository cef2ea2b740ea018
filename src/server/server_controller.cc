/*
 * Holds the controller's designed settings and the HTML head lines every page shares. On creation
 * it fills Port, Workers, Sessions, Limits, the chart cache size and the shop address from an INI
 * file, or writes a default file when none exists. IWServerControllerBaseCreate must run before
 * these values are used; until then Port keeps its designed 81. Each new session is built without
 * any of the controller's state.
 */
#include "server/server_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "rtl/ini_file.h"
#include "rtl/log_value.h"
#include "tips/shop_address.h"
#include "web/html.h"

TIWServerController::TIWServerController(std::filesystem::path settings_file)
    : settings_file_(std::move(settings_file)) {}

// Exceptions from reading or writing the settings are not caught here, so they reach the caller
// and stop the start.
void TIWServerController::IWServerControllerBaseCreate() { GetSettings(); }

std::unique_ptr<TIWUserSession> TIWServerController::IWServerControllerBaseNewSession() {
  // Each session starts default-constructed; the controller passes nothing into it.
  return std::make_unique<TIWUserSession>();
}

// A file without the key, or with a key that is no number, runs the server on 82; only a
// missing file is written anew. A port no socket can have stops the start, rather than
// listening on a port nobody asked for.
void TIWServerController::GetSettings() {
  // Read yields nothing only for a missing file. An existing but unreadable file still yields an
  // object, flagged unreadable, whose reads return the defaults.
  if (const auto ini = rtl::IniFile::Read(settings_file_)) {
    if (ini->unreadable()) {
      spdlog::warn("Einstellungsdatei {} nicht lesbar, es gelten die Vorgaben",
                   rtl::LogValue(settings_file_.string()));
    }
    // The fallback here is 82, not the designed 81. The value 81 survives only when no file
    // exists, and it is then written to the new file.
    Port = ini->ReadInteger("Server", "Port", 82);
    // A negative value counts as 0, which lets the launcher choose the worker count from the
    // cores.
    Workers = std::max(0, ini->ReadInteger("Server", "Workers", 0));
    Sessions = ReadSessionSettings(*ini);
    // The check runs after Sessions is read but before Limits and the rest, so a bad port throws
    // while those still hold their defaults.
    if (Port < 1 || Port > 65535) {
      throw std::runtime_error("Ungültiger Port " + std::to_string(Port) + " in " +
                               settings_file_.string() + ": erlaubt sind 1 bis 65535");
    }
    Limits = ReadServerLimits(*ini);
    // A negative size is clamped to 0, which keeps no pictures; the current value, 32 unless
    // changed, is the fallback.
    ChartCacheMB = std::max(0, ini->ReadInteger("Charts", "CacheMB", ChartCacheMB));
    const std::string shop = ini->ReadString("Shop", "BaseUrl", "");
    const std::optional<std::string> shop_base = ShopBaseAddress(shop);
    // An empty key means no shop and gives no warning; only a non-empty value that ShopBaseAddress
    // rejects is warned about, and it also leaves the shop empty.
    if (!shop.empty() && !shop_base) {
      spdlog::warn("[Shop] BaseUrl {} ist keine http- oder https-Adresse; kein Online-Shop",
                   rtl::LogValue(shop));
    }
    ShopBaseUrl = shop_base.value_or("");
  } else {
    // Only a missing file is written; an existing file is never changed, whatever it holds.
    SaveSettings();
  }
}

void TIWServerController::SaveSettings() {
  // The new file holds the port as it stands, plus two SQL keys. No limit is written, so the
  // limits keep their defaults until someone adds them to the file.
  rtl::WriteIniFile(settings_file_, {{"Server", "Port", std::to_string(Port)},
                                     {"SQL", "ParamFile", ""},
                                     {"SQL", "Drivername", "MySQL"}});
}

std::string TIWServerController::HeadHtml() const {
  // AppName is escaped once and used in both the title and the description.
  const std::string product = web::EscapeHtml(AppName);
  std::string h;
  h += "<title>" + product + " Online Version</title>\n";
  h += "<meta http-equiv=\"Content-Type\" content=\"text/html\">\n";
  h += "<meta http-equiv=\"Content-Language\" content=\"de\">\n";
  h += "<meta name=\"description\" content=\"" + product +
       " Online Version - Tippgenerator und Auswertung fuer 6aus49\">\n";
  h += "<meta name=\"keywords\" lang=\"de\" content=\"Lotto, Generator, Zahlen, Auswertung, "
       "Statistik\">\n";
  h += "<meta name=\"keywords\" lang=\"en\" content=\"Lottery, play\">\n";
  h += "<meta name=\"Classification\" content=\"Software\">\n";
  h += "<meta name=\"revisit-after\" content=\"4 days\">\n";
  h += "<meta name=\"page-topic\" content=\"Software\">\n";
  h += "<meta name=\"page-type\" content=\"Kommerziell\">\n";
  h += "<meta http-equiv=\"expires\" content=\"NEVER\">\n";
  h += "<meta name=\"robots\" content=\"INDEX, FOLLOW\">\n";
  h += "<link rel=\"shortcut icon\" href=\"/favicon.ico\" type=\"image/x-icon\">\n";
  h += "<link rel=\"apple-touch-icon\" href=\"/lotto-icon-iphone.png\">\n";
  h += "<link rel=\"apple-touch-icon\" sizes=\"76x76\" href=\"/lotto-ipad.png\">\n";
  h += "<link rel=\"apple-touch-icon\" sizes=\"120x120\" href=\"/lotto-retina.png\">\n";
  h += "<link rel=\"apple-touch-icon\" sizes=\"152x152\" href=\"/lotto-ipad-retina.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 320px)\" "
       "href=\"/lotto_320x480.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 320px) and "
       "(-webkit-device-pixel-ratio: 2)\" href=\"/Lotto_640x1136.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 768px) and "
       "(orientation: portrait)\" href=\"/Lotto_768x1024.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 768px) and "
       "(orientation: landscape)\" href=\"/Lotto_1024x768.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 1536px) and "
       "(orientation: portrait) and (-webkit-device-pixel-ratio: 2)\" "
       "href=\"/Lotto_1536x2048.png\">\n";
  h += "<link rel=\"apple-touch-startup-image\" media=\"(device-width: 1536px) and "
       "(orientation: landscape) and (-webkit-device-pixel-ratio: 2)\" "
       "href=\"/Lotto_2048x1536.png\">\n";
  h += "<meta http-equiv=\"X-UA-Compatible\" content=\"" + IECompatibilityMode + "\">\n";
  return h;
}

// Reads the /proc/self/exe link, so the path holds even when the working directory is elsewhere.
// It throws std::filesystem::filesystem_error when the link cannot be read.
std::filesystem::path ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }
