/*
 * Checks by table that https is accepted for remote hosts, plain http just for loopback hosts, and
 * other schemes or a missing host not at all.
 */
#include <gtest/gtest.h>

#include "shell/services/ServiceAddress.h"

namespace Vornak {
namespace {

TEST(ServiceAddress, HttpsAnywhereHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool trusted;
    } cases[] = {
        {"https://logs.example.com", true},
        {"HTTPS://logs.example.com/api", true},
        {"http://127.0.0.1:8765", true},
        {"http://127.4.5.6", true},
        {"http://localhost:8080/x", true},
        {"http://[::1]:8765", true},
        {"http://logs.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://127.0.0.1@example.com", false},
        {"http://128.0.0.1", false},
        {"http://127.0.0.256", false},
        {"ftp://127.0.0.1", false},
        {"https://", false},
        {"", false},
        {"127.0.0.1:8765", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTrustedServiceAddress(c.url), c.trusted) << c.url;
}

}  // namespace
}  // namespace Vornak
