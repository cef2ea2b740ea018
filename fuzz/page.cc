// A whole page of a session on a damaged draw file, driven by a sequence of browser events:
// whatever the file holds and whatever the browser posts, every event ends, the page and the
// chart picture it names render, and nothing but a handler's error (which the server shows
// as an alert) leaves a handler.
//
// Input: a cookie header (string), a record count and a remainder length (bytes), that many
// bytes of draw file, then events until the input ends: a target byte (which bound control
// and event), a flags byte, and the strings the flags ask for.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_file.h"
#include "fuzz/fuzz_input.h"
#include "page/form2.h"
#include "rtl/date_text.h"
#include "rtl/day_count.h"
#include "web/cookies.h"

namespace {

constexpr int kMaxEvents = 24;
constexpr double kToday = 42641;  // 28.09.2017

struct Target {
  std::string control;
  std::string event;
};

// The value of every `attribute="..."` in `html`, with the tag it stands in.
template <class Visit>
void ForEachTag(std::string_view html, Visit visit) {
  for (std::size_t open = html.find('<'); open != std::string_view::npos;
       open = html.find('<', open + 1)) {
    const std::size_t close = html.find('>', open);
    if (close == std::string_view::npos) return;
    visit(html.substr(open, close - open));
  }
}

std::string Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size();
  return std::string(tag.substr(start, tag.find('"', start) - start));
}

// What a browser can post: every control the page renders with an event, the calendars'
// days and months and the grid's cells (whose elements carry no id of their own), and the
// names of the inputs.
struct PageSurface {
  std::vector<Target> targets = {{"IWCalendar1", "datechange"},
                                 {"IWCalendar2", "datechange"},
                                 {"IWCalendar1", "monthchange"},
                                 {"IWCalendar2", "monthchange"},
                                 {"IWGrid1", "cellclick"}};
  std::vector<std::string> inputs;

  explicit PageSurface(std::string_view html) {
    ForEachTag(html, [this](std::string_view tag) {
      const std::string id = Attribute(tag, "id");
      const std::string event = Attribute(tag, "data-kw-event");
      if (!id.empty() && !event.empty()) targets.push_back({id, event});
      const std::string name = Attribute(tag, "name");
      if (tag.starts_with("<input") && !name.empty()) inputs.push_back(name);
    });
  }
};

std::unique_ptr<TIWForm2> NewPage(const DrawSource& draws) {
  auto page = std::make_unique<TIWForm2>(PageEnvironment{draws, "", [] { return kToday; }});
  uint32_t seed = 0;
  page->seed_source = [seed]() mutable { return ++seed; };
  return page;
}

const PageSurface& Surface() {
  static const PageSurface surface = [] {
    spdlog::set_level(spdlog::level::off);
    const MemoryDrawSource none = MemoryDrawSource::Missing();
    return PageSurface(NewPage(none)->RenderWhole());
  }();
  return surface;
}

// A date as the browser posts it: mostly a real day near the draws, sometimes any text.
std::string DateField(FuzzInput& input, uint8_t flags) {
  if (flags & 1) return input.String();
  const int high = input.Byte();
  const int low = input.Byte();
  const double day = 20371 + (high << 8 | low) * 2;
  return rtl::FormatIsoDate(day);
}

// The browser asks for the chart picture whenever the page names a new one, in the form of
// its screen: drawing and encoding it are part of what a page does with whatever data it was
// given.
void AskForPicture(TIWForm2& page) {
  if (!page.IWImage1->has_picture()) return;
  for (const web::PictureVariant variant :
       {web::PictureVariant{}, web::PictureVariant{.narrow = true, .ratio = 2}}) {
    try {
      (void)page.IWImage1->png(variant);
    } catch (const std::exception&) {
      // The server answers such a request with an error page and keeps the session.
    }
  }
}

// A form as a browser posts it when one of the page's inputs is missing.
web::FormInputs WithoutField(const web::FormInputs& fields, std::string_view missing) {
  web::FormInputs out;
  for (const auto& [name, value] : fields.fields()) {
    if (name != missing) out.Set(name, value);
  }
  return out;
}

void RunEvent(TIWForm2& page, const Target& target, FuzzInput& input) {
  const uint8_t flags = input.Byte();
  web::FormInputs fields = page.InputsAsShown();
  fields.Replace("_control", target.control);
  fields.Replace("_event", target.event);
  fields.Replace("_mode", flags & 2 ? "submit" : "async");
  fields.Replace("date", DateField(input, flags));
  fields.Replace("row", std::to_string(static_cast<int>(input.Byte()) - 2));
  fields.Replace("col", std::to_string(input.Byte() % 12));
  fields.Replace("year", std::to_string(1950 + input.Byte()));
  fields.Replace("month", std::to_string(input.Byte() % 14));
  const std::vector<std::string>& names = Surface().inputs;
  if (flags & 4 && !names.empty()) {
    const std::string& name = names[input.Byte() % names.size()];
    fields.Replace(name, input.String());
  }
  if (flags & 8 && !names.empty())
    fields = WithoutField(fields, names[input.Byte() % names.size()]);
  try {
    page.HandleEvent(fields);
  } catch (const std::exception& e) {
    // The server answers with the error as an alert and keeps the session.
    page.Alert(e.what());
  }
  page.EndRequest();
  // A submitting event's answer is the whole page; its state is rendered whole once the
  // sequence ends, which keeps the fuzzer's time for the events themselves.
  (void)page.RenderChanges();
  AskForPicture(page);
  (void)page.TakeAlerts();
  (void)page.TakeRedirect();
  (void)page.TakeCookies();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const PageSurface& surface = Surface();
  FuzzInput input(data, size);
  const std::string cookies = input.String();
  const std::size_t records = input.Byte();
  const std::size_t remainder = input.Byte() % kDrawRecordSize;
  const MemoryDrawSource draws(input.Bytes(records * kDrawRecordSize + remainder));

  const std::unique_ptr<TIWForm2> page = NewPage(draws);
  page->SetRequestCookies(web::ParseCookieHeader(cookies));
  try {
    page->Create();
    page->Show();
  } catch (const std::exception& e) {
    page->Alert(e.what());
  }
  page->EndRequest();
  AskForPicture(*page);
  for (int event = 0; event < kMaxEvents && !input.empty(); ++event) {
    RunEvent(*page, surface.targets[input.Byte() % surface.targets.size()], input);
  }
  // The page as a reload would show it, after whatever the events left.
  (void)page->RenderWhole();
  return 0;
}
