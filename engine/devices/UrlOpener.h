#pragma once
// Opens an outside address in the user's browser. Only http and https
// addresses are handed on; every refusal is logged. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on.
    bool Open(std::string_view url);
    // A web address (engine/net/AddressRule.h): http or https to any host, for
    // the browser sends none of the app's secrets.
    static bool IsAllowed(std::string_view url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

// Starts xdg-open (or `program`) with the address as its one argument,
// directly, never through a shell, and does not wait for it.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Collects finished helpers; with `wait`, blocks until all have ended (tests).
    void ReapChildren(bool wait);

protected:
    bool Launch(const std::string& url) override;

private:
    std::string program_;
    std::vector<pid_t> children_;
};

class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& Opened() const { return opened_; }

protected:
    // Logs it too, so a headless script can see that nothing was started.
    bool Launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
