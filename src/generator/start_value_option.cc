// The option "Startwert": empty, or the start value of the next runs.
#include <string>

#include "generator/start_value.h"
#include "page/form2.h"

void TIWForm2::StartwertAsyncChange(web::Control*) {
  // Like the other option edits, a text that is no start value is replaced without a message;
  // the run then takes its start value from the clock and names it in the status.
  const std::optional<uint32_t> value = ParseStartValue(Startwert->text());
  Startwert->SetText(value ? std::to_string(*value) : "");
}
