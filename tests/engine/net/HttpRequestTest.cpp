#include <gtest/gtest.h>

#include "engine/net/HttpRequest.h"

namespace qh {
namespace {

TEST(HttpRequestTest, LoggedUrlLosesSecrets) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://127.0.0.1:8080/rank?token=s3cret&x=1", "http://127.0.0.1:8080/rank"},
        {"https://user:pass@example.test/a@b/c#frag", "https://example.test/a@b/c"},
        {"http://user@host", "http://host"},
        {"http://host/path", "http://host/path"},
        {"no scheme?q", "no scheme"},
        {"", ""},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        EXPECT_EQ(request.urlForLog(), c.logged) << c.url;
    }
}

} // namespace
} // namespace qh
