#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"

using engine::EncodePathSegment;

namespace {

struct Case {
    std::string in;
    std::string out;
};

const Case kCases[] = {
    {"abcXYZ019", "abcXYZ019"},
    {"-._~", "-._~"},
    {"a b", "a%20b"},
    {"a/b", "a%2Fb"},
    {"what?", "what%3F"},
    {"#1", "%231"},
    {"100%", "100%25"},
    {"a+b", "a%2Bb"},
    {"me@mail.com", "me%40mail.com"},
    {"é", "%C3%A9"},
    {";", "%3B"},
    {"&=", "%26%3D"},
    {".", "%2E"},
    {"..", "%2E%2E"},
    {"...", "%2E%2E%2E"},
    {"..a", "..a"},
    {"", ""},
    {std::string("\x01\xff", 2), "%01%FF"},
};

}  // namespace

TEST(EncodePathSegment, Table) {
    for (const auto& c : kCases) EXPECT_EQ(EncodePathSegment(c.in), c.out) << c.in;
}

TEST(EncodePathSegment, ArrivesAsOneSegmentWithThePathAsSent) {
    nettest::LoopbackServer server;
    std::string seen;
    server.server.Get(R"(/seg/([^/]*)/end)", [&](const httplib::Request& req, httplib::Response&) {
        seen = req.matches[1];
    });
    server.Start();
    for (std::string input : {"a b", "a?b#c", "..", ".", "100%", "é"}) {
        seen = "(none)";
        auto r = engine::HttpClient::Send({"GET",
                                           server.Url("/seg/" + EncodePathSegment(input) + "/end"),
                                           {},
                                           {},
                                           std::chrono::seconds(5)});
        EXPECT_EQ(r.status, 200) << input;
        EXPECT_EQ(seen, input);
    }
    // Without encoding, ".." reaches the server as it is: nothing collapses it.
    auto raw = engine::HttpClient::Send(
        {"GET", server.Url("/seg/x/../end"), {}, {}, std::chrono::seconds(5)});
    EXPECT_EQ(server.Log().back().path, "/seg/x/../end");
    (void)raw;
}
