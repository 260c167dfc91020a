// What came back for one HttpRequest, or why nothing usable did.
#pragma once

#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace qh {

struct HttpResponse {
    /// The request this answers.
    HttpRequest request;
    /// True when the transfer completed with a 2xx status.
    bool succeeded = false;
    /// HTTP status code; 0 when no response arrived.
    long code = 0;
    /// Why the request failed; empty on success.
    std::string error;
    /// The response body; kept for an HTTP error status, empty when the transfer failed.
    std::vector<char> body;

    /// The body as a string.
    std::string bodyText() const;
};

} // namespace qh
