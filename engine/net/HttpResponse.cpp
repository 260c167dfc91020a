/*
 * Copies the raw body bytes into a string, embedded zeros included.
 */
#include "engine/net/HttpResponse.h"

namespace qh {

std::string HttpResponse::bodyText() const { return std::string(body.begin(), body.end()); }

} // namespace qh
