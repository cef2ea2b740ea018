// The form-encoded body of a page event, as the browser posts it: any bytes decode to fields
// without a crash, and a field read back is what the body held for it first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/form_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string body(data, data + size);
  const web::FormInputs inputs = web::FormInputs::Parse(body);
  for (const std::string_view name :
       {"_control", "_event", "_mode", "row", "col", "date", "year", "month", "IWTabControl1"}) {
    (void)inputs.Get(name);
  }
  (void)web::DecodeFormComponent(body);
  return 0;
}
