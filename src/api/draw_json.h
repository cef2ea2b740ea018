// A draw as the JSON API shows it:
//   {"date":"2026-08-22","numbers":[3,11,19,27,38,45],"zusatzzahl":null,"superzahl":7,
//    "spiel77":"1234567","super6":"123456"}
// The numbers are sorted. A field the record does not hold as a valid value is null: the
// importer writes what a line left empty as a value out of its range, and older draws have
// no Superzahl, Spiel 77 or Super 6, newer ones no Zusatzzahl.
#ifndef KUGELWERK_API_DRAW_JSON_H_
#define KUGELWERK_API_DRAW_JSON_H_

#include "api/answer.h"
#include "draws/draw_record.h"

namespace api {

// Whether the record's date is a whole day the calendar knows: only such draws are shown.
bool HasValidDate(const DrawRecord& draw);

// `draw` must have a valid date.
Json DrawJson(const DrawRecord& draw);

}  // namespace api

#endif  // KUGELWERK_API_DRAW_JSON_H_
