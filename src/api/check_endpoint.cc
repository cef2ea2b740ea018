/*
 * CheckTips reads the JSON body through ParseRequest into sorted tips, an optional Superzahl and
 * an optional window, answering with the first error found. It then requires a readable draw file
 * and fills a missing window end with the file's first or last validly dated draw. Tips become
 * number masks and are counted by ComputeHitBalance in slices of 64, with the request budget
 * checked before each slice. BalanceJson turns each tip's counts into JSON, which is merged with
 * the tip's numbers.
 */
#include "api/check_endpoint.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "api/draw_json.h"
#include "balance/hit_balance.h"
#include "balance/result_texts.h"
#include "rtl/date_text.h"

namespace api {
namespace {

// Tips are counted in slices, so that a check that takes longer than the request budget
// stops between them.
constexpr std::size_t kTipsPerSlice = 64;

// Tips are held sorted ascending; from and to are day counts as DrawRecord.Datum stores them.
struct CheckRequest {
  std::vector<SixNumbers> tips;
  std::optional<int> super_number;
  std::optional<double> from;
  std::optional<double> to;
};

// Reads the request; an error answer for the first thing that is wrong.
std::variant<CheckRequest, Answer> ParseRequest(std::string_view body) {
  // Parsing with exceptions off gives a discarded value for bad JSON instead of a throw.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded()) return ErrorAnswer(400, "Die Anfrage ist kein gültiges JSON.");
  if (!json.is_object() || !json.contains("tips") || !json["tips"].is_array()) {
    return ErrorAnswer(400, "Erwartet wird ein Objekt mit der Liste \"tips\".");
  }
  const Json& tips = json["tips"];
  if (tips.empty()) return ErrorAnswer(400, "Die Liste \"tips\" ist leer.");
  // 1001 tips give a 413, as the test with `many` expects.
  if (tips.size() > kMaxCheckedTips) {
    return ErrorAnswer(413, "Höchstens 1000 Tipps je Anfrage.");
  }
  CheckRequest request;
  for (std::size_t t = 0; t < tips.size(); ++t) {
    const Json& tip = tips[t];
    SixNumbers numbers{};
    std::set<int> seen;
    bool valid = tip.is_array() && tip.size() == numbers.size();
    for (std::size_t i = 0; valid && i < numbers.size(); ++i) {
      // The range is checked on int64_t before get<int>, so a huge integer is refused, not
      // narrowed; 1.5 fails is_number_integer, and a repeated number fails the set insert.
      valid = tip[i].is_number_integer() && tip[i].get<int64_t>() >= 1 &&
              tip[i].get<int64_t>() <= 49 && seen.insert(tip[i].get<int>()).second;
      if (valid) numbers[i] = tip[i].get<int>();
    }
    if (!valid) {
      // The tip number is 1-based: a duplicate in the second tip reports "Tipp 2".
      return ErrorAnswer(400, "Tipp " + std::to_string(t + 1) +
                                  ": sechs verschiedene ganze Zahlen von 1 bis 49 erwartet.");
    }
    // Sorted so that the answer lists the numbers ascending, whatever the order sent.
    std::sort(numbers.begin(), numbers.end());
    request.tips.push_back(numbers);
  }
  // An absent or null superzahl leaves super_number empty.
  if (json.contains("superzahl") && !json["superzahl"].is_null()) {
    const Json& digit = json["superzahl"];
    if (!digit.is_number_integer() || digit.get<int64_t>() < 0 || digit.get<int64_t>() > 9) {
      return ErrorAnswer(400, "superzahl: eine Ziffer von 0 bis 9 oder null erwartet.");
    }
    request.super_number = digit.get<int>();
  }
  for (const char* key : {"from", "to"}) {
    if (!json.contains(key) || json[key].is_null()) continue;
    const Json& text = json[key];
    // A non-string value gets the same error as a malformed date.
    const auto day = text.is_string() ? rtl::ParseIsoDate(text.get<std::string>()) : std::nullopt;
    if (!day)
      return ErrorAnswer(400, std::string(key) + ": ein Datum der Form JJJJ-MM-TT erwartet.");
    (std::string_view(key) == "from" ? request.from : request.to) = day;
  }
  // from equal to to is allowed and covers a single day.
  if (request.from && request.to && *request.from > *request.to) {
    return ErrorAnswer(400, "from darf nicht nach to liegen.");
  }
  return request;
}

// Results are keyed by their titles, classes by "1" upward, and best is null when the tip never
// placed.
Json BalanceJson(const TipBalance& balance) {
  Json results = Json::object();
  for (int r = 0; r < kResults; ++r)
    results[TextsOf(static_cast<Result>(r)).title] = balance.results[r];
  Json classes = Json::object();
  for (int c = 0; c < kPrizeClasses; ++c) classes[std::to_string(c + 1)] = balance.classes[c];
  Json best = nullptr;
  if (balance.best) {
    best = Json{{"date", rtl::FormatIsoDate(balance.best->day)},
                {"result", TextsOf(balance.best->result).title}};
  }
  return Json{{"results", std::move(results)}, {"classes", std::move(classes)}, {"best", best}};
}

// The window's ends as the file has them: the first and the last draw; nullopt without any.
std::optional<std::pair<double, double>> FileSpan(std::span<const DrawRecord> records) {
  // File order does not matter: min and max over all validly dated draws; an undated record is
  // skipped.
  std::optional<std::pair<double, double>> span;
  for (const DrawRecord& draw : records) {
    if (!HasValidDate(draw)) continue;
    if (!span) span.emplace(draw.Datum, draw.Datum);
    span->first = std::min(span->first, draw.Datum);
    span->second = std::max(span->second, draw.Datum);
  }
  return span;
}

}  // namespace

Answer CheckTips(const Call& call) {
  auto parsed = ParseRequest(call.request.body);
  if (auto* error = std::get_if<Answer>(&parsed)) return std::move(*error);
  const CheckRequest& request = std::get<CheckRequest>(parsed);
  // The body is checked before the draw file, so bad input gets a 400 even when the file is
  // missing.
  if (auto unavailable = DrawsUnavailable(call.draws)) return *unavailable;

  const std::span<const DrawRecord> records(call.draws.records);
  const auto span = FileSpan(records);
  if (!span) return ErrorAnswer(404, "Die Datenbank enthält keine Ziehung.");
  const double from = request.from.value_or(span->first);
  const double to = request.to.value_or(span->second);
  // Starting one day before `from` keeps a draw on `from` itself in the count, as the test from
  // 2013-05-01 counting all three draws expects.
  const BalanceWindow window{from - 1, to};

  std::vector<uint64_t> masks;
  for (const SixNumbers& tip : request.tips) masks.push_back(NumberMask(tip));
  Json tips = Json::array();
  HitBalance counted;
  for (std::size_t start = 0; start < masks.size(); start += kTipsPerSlice) {
    // Checked before every slice, the first included; a slice once begun runs to its end, so the
    // overrun is at most one slice of 64 tips.
    if (std::chrono::steady_clock::now() - call.started > call.settings.request_budget) {
      return ErrorAnswer(503,
                         "Die Prüfung dauert länger als erlaubt. Bitte weniger Tipps auf "
                         "einmal prüfen.");
    }
    const auto slice =
        std::span(masks).subspan(start, std::min(kTipsPerSlice, masks.size() - start));
    // counted.tips[t] lines up with slice[t], which is tip start+t of the request.
    counted = ComputeHitBalance(records, window, slice, request.super_number);
    for (std::size_t t = 0; t < slice.size(); ++t) {
      Json tip = Json{{"numbers", request.tips[start + t]}};
      tip.update(BalanceJson(counted.tips[t]));
      tips.push_back(std::move(tip));
    }
  }
  // from and to are echoed as used, defaults included.
  return JsonAnswer(Json{{"from", rtl::FormatIsoDate(from)},
                         {"to", rtl::FormatIsoDate(to)},
                         {"draws", counted.draws},
                         {"draws_with_classes", counted.draws_with_classes},
                         {"tips", std::move(tips)}},
                    Caching::kNone);
}

}  // namespace api
