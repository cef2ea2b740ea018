// The tips kept in the browser: written when they are handed to the shop, read back when
// the page of a new session is shown.
#include <exception>

#include "page/form2.h"
#include "tips/tip_cookie_format.h"
#include "tips/tip_rows.h"

namespace {

// A cookie lifetime in seconds: 365 * 24 * 3600 = 31,536,000.
constexpr int kOneYear = 365 * 24 * 3600;
constexpr char kWriteAlert[] =
    "Aktivieren Sie Cookies für diese Seite, sonst kann sich Ihr Browser die getippten Zahlen "
    "nicht merken und diese nicht beim nächsten Aufruf auswerten! ";
constexpr char kReadAlert[] =
    "In Ihrm Browser sind die Cookies deaktiviert, dadurch können die Tipps bei abgabe nicht "
    "gespeichert werden!";

}  // namespace

// Writes count, columns and cells as three year-long cookies for the whole site. A std::exception
// from any of them ends the writing with kWriteAlert, so the cookies after it stay unset.
void TIWForm2::SpeichernClick(web::Control*) {
  try {
    SetCookie(web::Cookie{"Tippanzahl", std::to_string(IWGrid1->RowCount()), "/", kOneYear});
    SetCookie(web::Cookie{"Spalten", std::to_string(IWGrid1->ColumnCount()), "/", kOneYear});
    SetCookie(web::Cookie{"Tipps", EncodeTipps(TipsInGrid(*IWGrid1)), "/", kOneYear});
  } catch (const std::exception&) {
    Alert(kWriteAlert);
  }
}

void TIWForm2::IWGradButton6Click(web::Control*) {
  try {
    // Without a Tippanzahl cookie the grid is left as it is and the check runs. With one, the grid
    // takes the read rows even when the reading failed, and then only the alert follows.
    if (const auto tippanzahl = RequestCookie("Tippanzahl")) {
      const TipCookieReading reading = ReadTipCookies(*tippanzahl, RequestCookie("Spalten"),
                                                      RequestCookie("Tipps").value_or(""));
      ReplaceTipsInGrid(*IWGrid1, reading.tips);
      if (!reading.complete) {
        Alert(kReadAlert);
        return;
      }
    }
    Komplettcheck();
  } catch (const std::exception&) {
    Alert(kReadAlert);
  }
}
