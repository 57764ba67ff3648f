/*
 * Checks an address in Open, then passes it to the subclass's Launch, which starts a helper
 * process or only records the address. Started process ids stay in a list until ReapChildren
 * collects them, at the next launch or on destruction.
 */
#include "engine/devices/UrlOpener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"
#include "engine/net/AddressRule.h"

extern char** environ;

namespace engine {

bool UrlOpener::IsAllowed(std::string_view url) {
    return IsWebAddress(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Open URL refused (only http and https addresses are opened): \"{}\"",
                     LoggableAddress(url.substr(0, 200)));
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
    // posix_spawnp returns the error code rather than setting errno, hence strerror(rc).
    if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        rc != 0) {
        Log::Error("Open URL: cannot start {}: {}", program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    Log::Info("Open URL: {}", LoggableAddress(url));
    return true;
}

// Ended children stay as zombies until waited for. Without `wait`, waitpid gives 0 for a helper
// still running, which stays in the list for a later call.
void DesktopUrlOpener::ReapChildren(bool wait) {
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        pid_t done;
        do done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        while (done < 0 && errno == EINTR);
        return done != 0;  // ended, or not ours any more
    });
}

bool RecordingUrlOpener::Launch(const std::string& url) {
    opened_.push_back(url);
    Log::Info("Open URL recorded, nothing started: {}", LoggableAddress(url));
    return true;
}

}  // namespace engine
