#include <gtest/gtest.h>

#include <string>

#include "engine/net/AddressRule.h"

using engine::IsAllowedAddress;
using engine::IsWebAddress;
using engine::LoggableAddress;

TEST(AddressRule, HttpsAnywhereHttpOnlyToThisMachine) {
    const struct {
        std::string url;
        bool allowed;  // requests may go there
        bool web;      // the browser may open it
    } cases[] = {
        {"https://api.example.com", true, true},
        {"HTTPS://api.example.com/x?y=1#z", true, true},
        {"https://[2001:db8::1]:8443/x", true, true},
        {"http://127.0.0.1:8080", true, true},
        {"http://127.4.5.6/api", true, true},
        {"http://localhost:1", true, true},
        {"HTTP://LOCALHOST", true, true},
        {"http://[::1]:9/x", true, true},
        {"http://api.example.com", false, true},
        {"http://127.0.0.1.example.com", false, true},
        {"http://128.0.0.1", false, true},
        {"http://127.0.0.256", false, true},
        {"http://127.1", false, true},
        {"http://0x7f.0.0.1", false, true},
        {"http://[::2]", false, true},
        // A user part could pass off another host as this one.
        {"http://127.0.0.1@example.com", false, true},
        {"http://admin:pass@127.0.0.1", false, true},
        {"https://admin:pass@api.example.com", false, true},
        {"http://127.0.0.1\\@example.com", false, false},
        {"http://127.0.0.1:x", false, false},
        {"http://127.0.0.1:99999", false, false},
        {"https://[::1", false, false},
        // Control bytes and blanks could split a log line or a request.
        {"https://api.example.com\r\nX-Injected: 1", false, false},
        {"http://127.0.0.1/a\nb", false, false},
        {"https://api.example.com/a b", false, false},
        {" https://api.example.com", false, false},
        {std::string("https://api.example.com/\0", 25), false, false},
        {"https://api.example.com/\x7f", false, false},
        {"https://api.example.com/caf\xc3\xa9", true, true},
        {"ftp://127.0.0.1", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"127.0.0.1:8765", false, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAllowedAddress(c.url), c.allowed) << c.url;
        EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
    }
}

TEST(AddressRule, LoggedAddressesKeepNoUserPartQueryOrFragment) {
    const struct {
        std::string url;
        std::string logged;
    } cases[] = {
        {"http://admin:pass@127.0.0.1:8080/api/x", "http://127.0.0.1:8080/api/x"},
        {"https://h/api?access_token=abc&x=1", "https://h/api"},
        {"https://h/api#token=abc", "https://h/api"},
        {"https://u@h?q", "https://h"},
        // An '@' in the path is no user part.
        {"https://h/me@mail.com", "https://h/me@mail.com"},
        {"https://h/a\r\nb", "https://h/a%0D%0Ab"},
        {"picture?sig=abc.png", "picture"},
        {"https://h/plain", "https://h/plain"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LoggableAddress(c.url), c.logged) << c.url;
}
