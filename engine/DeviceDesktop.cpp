/*
 * Answers for the desktop from a system file, the environment and an identifier file. UniqueId
 * reads the stored identifier once per object, and where it is absent or malformed makes a random
 * one and publishes it through storeId. A failed write costs only persistence: the new identifier
 * still serves this run.
 */
#include "engine/DeviceDesktop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Cuts spaces, control characters and non-ASCII bytes from both ends; those between kept
// characters stay.
std::string trimmed(std::string text) {
    auto keep = [](unsigned char c) { return c > ' ' && c < 0x7f; };
    std::size_t b = 0, e = text.size();
    while (b < e && !keep(text[b])) ++b;
    while (e > b && !keep(text[e - 1])) --e;
    return text.substr(b, e - b);
}

bool validId(const std::string& id) {
    return id.size() == kIdLength && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string newId() {
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kIdLength) {
        // Each draw gives eight hex digits, four bits at a time, so four draws fill the 32.
        unsigned bits = random();
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

// Written to a private temporary file and linked into place, so a reader never
// sees half an id and two processes starting together agree on the first one.
std::string storeId(const std::filesystem::path& file, const std::string& id) {
    std::filesystem::path temp = file.string() + ".tmp-" + newId();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0 &&
                   ::write(fd, id.data(), id.size()) == static_cast<ssize_t>(id.size()) &&
                   ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    bool linked = written && ::link(temp.c_str(), file.c_str()) == 0;
    // Saved before unlink, which may overwrite errno.
    int linkError = errno;
    ::unlink(temp.c_str());
    if (linked) return id;
    // EEXIST means that another process linked its file first, so its identifier is adopted if it
    // is well formed.
    if (written && linkError == EEXIST) {
        std::string other = trimmed(firstLine(file));
        if (validId(other)) return other;
    }
    Log::Warning("Device: could not keep the device identifier; it will change on the next run");
    return id;
}

}  // namespace

DeviceDesktop::DeviceDesktop(std::filesystem::path configDir) : configDir_(std::move(configDir)) {}

std::string DeviceDesktop::Model() const {
    std::string name = trimmed(firstLine("/sys/devices/virtual/dmi/id/product_name"));
    return name.empty() ? "Desktop" : name;
}

std::string DeviceDesktop::UniqueId() const {
    std::call_once(idOnce_, [this] {
        std::filesystem::path dir = configDir_.empty() ? Paths::ConfigDir() : configDir_;
        std::filesystem::path file = Paths::Ensure(dir) / kIdFile;
        std::string stored = trimmed(firstLine(file));
        if (validId(stored)) {
            id_ = stored;
            return;
        }
        // link does not replace an existing file, so a malformed one has to go first.
        if (!stored.empty()) std::filesystem::remove(file);
        id_ = storeId(file, newId());
    });
    return id_;
}

SystemLanguage DeviceDesktop::Language() const {
    // The first variable that is set and not empty decides, even if it gives Unknown: LC_ALL=C
    // with LANG=pt_BR yields Unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value)
            return SystemLanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

}  // namespace engine
