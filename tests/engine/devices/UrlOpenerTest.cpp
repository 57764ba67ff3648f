/*
 * Covers which addresses may be opened and how an allowed one is handed to an outside program. The
 * recording opener shows that refused addresses are logged and not opened. The desktop opener is
 * pointed at a small script that writes down its arguments, or at a path where no program exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "../files/TempDataDir.h"
#include "engine/Log.h"
#include "engine/devices/UrlOpener.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreAllowed) {
    // The scheme is matched without regard to case and must be followed by a host. "httpx" shows
    // that starting with "http" is not enough, and spaces and line breaks are refused wherever
    // they stand.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"vornak://home", false},
        {"httpx://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(UrlOpener, RefusalsAreLoggedAndNotLaunched) {
    Log::SetConsole(false);
    Log::ClearRing();
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.com/x"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("intent://scan"));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/x"});
    EXPECT_EQ(Log::Count("Open URL refused"), 2u);
    EXPECT_TRUE(Log::Contains("file:///etc/passwd"));
}

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    Log::SetConsole(false);
    testing_support::TempDataDir dir;
    const fs::path out = dir.Root() / "argv.txt";
    const fs::path program = dir.Root() / "fake-open";
    {
        // The enclosing block closes the stream before the script is run; Linux refuses to execute
        // a file that is still open for writing.
        std::ofstream script(program);
        // The script writes the number of its arguments on one line and the first argument on the
        // next.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    ::chmod(program.c_str(), 0700);

    const fs::path marker = dir.Root() / "pwned";
    // Full of characters a shell would act on, which have to arrive unchanged. The space is
    // written as %20 because a raw one would be refused.
    const std::string url =
        "https://example.com/?q=$(touch%20" + marker.string() + ");x='1'&y=`id`|z";
    DesktopUrlOpener opener(program.string());
    ASSERT_TRUE(opener.Open(url));
    // The script runs in a child process, so wait for it to end before reading its output.
    opener.ReapChildren(true);

    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(DesktopUrlOpener, AMissingProgramIsAnErrorNotACrash) {
    Log::SetConsole(false);
    Log::ClearRing();
    DesktopUrlOpener opener("/nonexistent/vornak-open");
    // The address itself is allowed, so false here can only come from the failed start.
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(Log::Contains("cannot start"));
}
