#include "engine/devices/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    return url.size() > rest && std::none_of(url.begin(), url.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7F;
           });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        std::string shown(url.substr(0, 200));
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
            '?');
        Log::Warning("Open URL refused (only http and https addresses are opened): \"{}\"", shown);
        return false;
    }
    return Launch(std::string(url));
}

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapChildren(false);
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    ReapChildren(false);
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        rc != 0) {
        Log::Error("Open URL: cannot start {}: {}", program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    Log::Info("Open URL: {}", url);
    return true;
}

void DesktopUrlOpener::ReapChildren(bool wait) {
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        pid_t done;
        do done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        while (done < 0 && errno == EINTR);
        return done != 0;  // ended, or not ours any more
    });
}

}  // namespace engine
