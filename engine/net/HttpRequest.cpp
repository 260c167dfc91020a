#include "engine/net/HttpRequest.h"

namespace qh {

const char* HttpRequest::methodName() const {
    switch (method) {
    case Method::Get: return "GET";
    case Method::Post: return "POST";
    case Method::Put: return "PUT";
    case Method::Delete: return "DELETE";
    }
    return "GET";
}

std::string HttpRequest::urlForLog() const {
    // Tokens and passwords travel in the query or the user info; neither belongs in a log.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    size_t scheme = shown.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t hostEnd = shown.find('/', hostStart);
    size_t at = shown.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

} // namespace qh
