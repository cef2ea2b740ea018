// GET /api/v1/openapi.json: the OpenAPI 3 description of the API, which the browser tests
// check every answer against.
#ifndef KUGELWERK_API_OPENAPI_H_
#define KUGELWERK_API_OPENAPI_H_

#include "api/call.h"

namespace api {

Answer OpenApiDescription(const Call& call);

}  // namespace api

#endif  // KUGELWERK_API_OPENAPI_H_
