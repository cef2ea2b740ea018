/*
 * Serves the OpenAPI description of the API as one fixed JSON text. The text is held in the binary
 * and returned unchanged with every call, whatever the request carries. Nothing in it is derived
 * from the handlers or their constants. A change to a route, a limit, a field or a status code
 * must therefore be made by hand in kDescription as well. Otherwise the description stops matching
 * the answers. No parsing happens at run time, so a syntax error in the text would only show in
 * whoever reads the description.
 */
#include "api/openapi.h"

namespace api {
namespace {

// The paths are relative to the server URL /api/v1, which kDrawsPath in the draws endpoints
// repeats in full. The Draw schema follows DrawJson. All six keys are required and each but "date"
// may be null. Items of "numbers" are nullable because DrawJson writes unknown numbers as trailing
// nulls. The "superzahl" range of 0 to 9 matches its `<= 9` test. The "spiel77" and "super6"
// patterns expect seven and six digits.
constexpr char kDescription[] = R"json({
  "openapi": "3.0.3",
  "info": {
    "title": "Kugelwerk: Ziehungen und Trefferbilanz",
    "version": "1.0.0",
    "description": "Lesender Zugriff auf die Ziehungen von Lotto 6 aus 49 und die Trefferbilanz von Tipps. Ohne Sitzung und ohne Cookie."
  },
  "servers": [{"url": "/api/v1"}],
  "paths": {
    "/draws/latest": {
      "get": {
        "summary": "Die neueste Ziehung",
        "responses": {
          "200": {"description": "Die Ziehung", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Draw"}}}},
          "304": {"description": "Unverändert"},
          "404": {"$ref": "#/components/responses/Error"},
          "429": {"$ref": "#/components/responses/Error"},
          "503": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/draws/{date}": {
      "get": {
        "summary": "Die Ziehung eines Tages",
        "parameters": [{"name": "date", "in": "path", "required": true, "schema": {"type": "string", "format": "date"}}],
        "responses": {
          "200": {"description": "Die Ziehung", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Draw"}}}},
          "304": {"description": "Unverändert"},
          "400": {"$ref": "#/components/responses/Error"},
          "404": {"$ref": "#/components/responses/Error"},
          "429": {"$ref": "#/components/responses/Error"},
          "503": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/draws": {
      "get": {
        "summary": "Ziehungen eines Zeitraums, die neueste zuerst",
        "parameters": [
          {"name": "from", "in": "query", "schema": {"type": "string", "format": "date"}},
          {"name": "to", "in": "query", "schema": {"type": "string", "format": "date"}},
          {"name": "limit", "in": "query", "schema": {"type": "integer", "minimum": 1, "maximum": 1000, "default": 100}}
        ],
        "responses": {
          "200": {"description": "Eine Seite von Ziehungen", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/DrawPage"}}}},
          "304": {"description": "Unverändert"},
          "400": {"$ref": "#/components/responses/Error"},
          "429": {"$ref": "#/components/responses/Error"},
          "503": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/draws.ics": {
      "get": {
        "summary": "Die kommenden Ziehungstage als Kalender, mit dem Annahmeschluss als Erinnerung",
        "responses": {
          "200": {"description": "iCalendar", "content": {"text/calendar": {"schema": {"type": "string"}}}},
          "304": {"description": "Unverändert"},
          "429": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/check": {
      "post": {
        "summary": "Trefferbilanz von bis zu 1000 Tipps über einen Zeitraum",
        "requestBody": {"required": true, "content": {"application/json": {"schema": {"$ref": "#/components/schemas/CheckRequest"}}}},
        "responses": {
          "200": {"description": "Die Bilanz je Tipp", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/CheckAnswer"}}}},
          "400": {"$ref": "#/components/responses/Error"},
          "403": {"$ref": "#/components/responses/Error"},
          "404": {"$ref": "#/components/responses/Error"},
          "413": {"$ref": "#/components/responses/Error"},
          "429": {"$ref": "#/components/responses/Error"},
          "503": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/wheel": {
      "get": {
        "summary": "Ein System mit geprüfter Garantie: t Richtige, wenn m Gewinnzahlen unter den gewählten Zahlen sind",
        "parameters": [
          {"name": "numbers", "in": "query", "required": true, "description": "7 bis 49 verschiedene Zahlen von 1 bis 49, durch Kommas oder Leerzeichen getrennt", "schema": {"type": "string"}},
          {"name": "t", "in": "query", "required": true, "schema": {"type": "integer", "minimum": 2, "maximum": 6}},
          {"name": "m", "in": "query", "required": true, "schema": {"type": "integer", "minimum": 2, "maximum": 6}},
          {"name": "tips", "in": "query", "required": false, "description": "höchstens so viele Tipps: dann die größte Abdeckung", "schema": {"type": "integer", "minimum": 1}}
        ],
        "responses": {
          "200": {"description": "Das System", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Wheel"}}}},
          "400": {"$ref": "#/components/responses/Error"},
          "429": {"$ref": "#/components/responses/Error"}
        }
      }
    },
    "/openapi.json": {
      "get": {
        "summary": "Diese Beschreibung",
        "responses": {
          "200": {"description": "OpenAPI 3", "content": {"application/json": {"schema": {"type": "object"}}}},
          "304": {"description": "Unverändert"}
        }
      }
    }
  },
  "components": {
    "responses": {
      "Error": {"description": "Fehler", "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Error"}}}}
    },
    "schemas": {
      "Error": {
        "type": "object", "required": ["error"], "additionalProperties": false,
        "properties": {"error": {"type": "string", "minLength": 1}}
      },
      "Draw": {
        "type": "object", "additionalProperties": false,
        "required": ["date", "numbers", "zusatzzahl", "superzahl", "spiel77", "super6"],
        "properties": {
          "date": {"type": "string", "format": "date"},
          "numbers": {"type": "array", "minItems": 6, "maxItems": 6, "items": {"type": "integer", "minimum": 1, "maximum": 49, "nullable": true}},
          "zusatzzahl": {"type": "integer", "minimum": 1, "maximum": 49, "nullable": true},
          "superzahl": {"type": "integer", "minimum": 0, "maximum": 9, "nullable": true},
          "spiel77": {"type": "string", "pattern": "^[0-9]{7}$", "nullable": true},
          "super6": {"type": "string", "pattern": "^[0-9]{6}$", "nullable": true}
        }
      },
      "DrawPage": {
        "type": "object", "additionalProperties": false, "required": ["draws", "next"],
        "properties": {
          "draws": {"type": "array", "maxItems": 1000, "items": {"$ref": "#/components/schemas/Draw"}},
          "next": {"type": "string", "nullable": true}
        }
      },
      "Tip": {"type": "array", "minItems": 6, "maxItems": 6, "uniqueItems": true, "items": {"type": "integer", "minimum": 1, "maximum": 49}},
      "CheckRequest": {
        "type": "object", "required": ["tips"],
        "properties": {
          "tips": {"type": "array", "minItems": 1, "maxItems": 1000, "items": {"$ref": "#/components/schemas/Tip"}},
          "superzahl": {"type": "integer", "minimum": 0, "maximum": 9, "nullable": true},
          "from": {"type": "string", "format": "date", "nullable": true},
          "to": {"type": "string", "format": "date", "nullable": true}
        }
      },
      "Count": {"type": "integer", "minimum": 0},
      "Wheel": {
        "type": "object", "additionalProperties": false,
        "required": ["numbers", "t", "m", "tips", "proven", "coverage", "source"],
        "properties": {
          "numbers": {"type": "array", "minItems": 7, "maxItems": 49, "items": {"type": "integer", "minimum": 1, "maximum": 49}},
          "t": {"type": "integer", "minimum": 2, "maximum": 6},
          "m": {"type": "integer", "minimum": 2, "maximum": 6},
          "tips": {"type": "array", "items": {"$ref": "#/components/schemas/Tip"}},
          "proven": {"type": "boolean"},
          "coverage": {"type": "number", "minimum": 0, "maximum": 1},
          "source": {"type": "string", "enum": ["full wheel", "table", "construction", "search"]}
        }
      },
      "TipBalance": {
        "type": "object", "additionalProperties": false, "required": ["numbers", "results", "classes", "best"],
        "properties": {
          "numbers": {"$ref": "#/components/schemas/Tip"},
          "results": {
            "type": "object", "additionalProperties": false,
            "required": ["6+SZ", "6", "5+ZZ", "5+SZ", "5", "4+ZZ", "4+SZ", "4", "3+ZZ", "3+SZ", "3", "2+SZ"],
            "properties": {
              "6+SZ": {"$ref": "#/components/schemas/Count"}, "6": {"$ref": "#/components/schemas/Count"},
              "5+ZZ": {"$ref": "#/components/schemas/Count"}, "5+SZ": {"$ref": "#/components/schemas/Count"},
              "5": {"$ref": "#/components/schemas/Count"}, "4+ZZ": {"$ref": "#/components/schemas/Count"},
              "4+SZ": {"$ref": "#/components/schemas/Count"}, "4": {"$ref": "#/components/schemas/Count"},
              "3+ZZ": {"$ref": "#/components/schemas/Count"}, "3+SZ": {"$ref": "#/components/schemas/Count"},
              "3": {"$ref": "#/components/schemas/Count"}, "2+SZ": {"$ref": "#/components/schemas/Count"}
            }
          },
          "classes": {
            "type": "object", "additionalProperties": false,
            "required": ["1", "2", "3", "4", "5", "6", "7", "8", "9"],
            "properties": {
              "1": {"$ref": "#/components/schemas/Count"}, "2": {"$ref": "#/components/schemas/Count"},
              "3": {"$ref": "#/components/schemas/Count"}, "4": {"$ref": "#/components/schemas/Count"},
              "5": {"$ref": "#/components/schemas/Count"}, "6": {"$ref": "#/components/schemas/Count"},
              "7": {"$ref": "#/components/schemas/Count"}, "8": {"$ref": "#/components/schemas/Count"},
              "9": {"$ref": "#/components/schemas/Count"}
            }
          },
          "best": {
            "type": "object", "nullable": true, "additionalProperties": false, "required": ["date", "result"],
            "properties": {"date": {"type": "string", "format": "date"}, "result": {"type": "string"}}
          }
        }
      },
      "CheckAnswer": {
        "type": "object", "additionalProperties": false,
        "required": ["from", "to", "draws", "draws_with_classes", "tips"],
        "properties": {
          "from": {"type": "string", "format": "date"},
          "to": {"type": "string", "format": "date"},
          "draws": {"$ref": "#/components/schemas/Count"},
          "draws_with_classes": {"$ref": "#/components/schemas/Count"},
          "tips": {"type": "array", "items": {"$ref": "#/components/schemas/TipBalance"}}
        }
      }
    }
  }
})json";

}  // namespace

// The call is ignored, since the description is the same for every request.
Answer OpenApiDescription(const Call&) {
  Answer answer;
  // Copies the whole text on each call.
  answer.body = kDescription;
  // An hour of caching, the same as the calendar feed.
  answer.caching = Caching::kHour;
  return answer;
}

}  // namespace api
