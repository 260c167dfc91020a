// What to ask of a web server: the parts of one HTTP request.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qh {

struct HttpRequest {
    enum class Method { Get, Post, Put, Delete };

    Method method = Method::Get;
    /// An http:// or https:// URL; any other scheme is refused.
    std::string url;
    /// Extra header lines as (name, value); neither may hold a line break.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sent with POST, PUT and DELETE; ignored for GET.
    std::string body;
    /// Limit on the whole transfer in seconds; 0 or less means none.
    double timeoutSeconds = 30;
    /// Free text for the caller to tell its requests apart.
    std::string tag;

    /// "GET", "POST", "PUT" or "DELETE".
    const char* methodName() const;
    /// The URL without user info, query or fragment, fit for a log line.
    std::string urlForLog() const;
};

} // namespace qh
