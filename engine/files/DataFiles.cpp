/*
 * Reads, replaces, lists and deletes files directly inside the data folder. Read, Write and Delete
 * first pass the name through refused(), and only then build a path from it. A write goes to a
 * temporary file that is synced and renamed over the target, so the old content stays in place
 * until the new is complete. No state is kept between calls; errors go back through the optional
 * `error` string and mostly to the log as well.
 */
#include "engine/files/DataFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temporary files of writes in progress; List() does not show them.
constexpr std::string_view kTempPrefix = ".tmp-";

// Returns false in every case, so a bool function can report and leave in one statement.
bool failed(std::string* error, std::string text, bool log = true) {
    if (log) Log::Warning("Data files: {}", text);
    if (error) *error = std::move(text);
    return false;
}

// Reads errno, so call it straight after the failing system call, before a close or unlink can
// overwrite the value.
std::string systemError(std::string_view what, std::string_view name) {
    return fmt::format("{} \"{}\": {}", what, name, std::strerror(errno));
}

// True means stop: the name is invalid and the error is already reported. A NUL is shown as "?",
// so a name of a, NUL, b appears as "a?b" and is not cut short.
bool refused(std::string_view name, std::string* error) {
    if (DataFiles::IsValidName(name)) return false;
    std::string shown(name);
    std::replace(shown.begin(), shown.end(), '\0', '?');
    failed(error, fmt::format("refused the file name \"{}\"", shown));
    return true;
}

// Needs a name that passed IsValidName: joining an absolute path would discard the data folder
// altogether.
fs::path pathOf(std::string_view name) {
    return Paths::DataDir() / fs::path(std::string(name));
}

// write() may take only part of the data, so the loop moves on by what was taken. A result of zero
// counts as failure, or the loop might never end.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Only the exact names "." and ".." are refused for their dots; "a..b" passes.
bool DataFiles::IsValidName(std::string_view name) {
    // Without "/", only "." and ".." can name anything outside the folder's own files.
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool DataFiles::Exists(std::string_view name) {
    std::error_code ec;
    return IsValidName(name) && fs::is_regular_file(pathOf(name), ec);
}

// An empty file gives an empty buffer, while nullopt means refused or failed. A missing file fills
// `error` but is not logged.
std::optional<Bytes> DataFiles::Read(std::string_view name, std::string* error) {
    if (refused(name, error)) return std::nullopt;
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT;
        failed(error, systemError("cannot open", name), !missing);
        return std::nullopt;
    }
    Bytes out;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed(error, systemError("cannot read", name));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

bool DataFiles::Write(std::string_view name, std::string_view text, std::string* error) {
    return Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 error);
}

bool DataFiles::Write(std::string_view name, std::span<const std::uint8_t> bytes,
                      std::string* error) {
    if (refused(name, error)) return false;
    const fs::path dir = Paths::Ensure(Paths::DataDir());
    // In the same folder as the target, because rename() cannot cross file systems. mkostemp
    // overwrites the X's in place, so `temp` then holds the real name.
    std::string temp = (dir / (std::string(kTempPrefix) + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed(error, systemError("cannot create a temporary file for", name));
    // Synced before the rename, so that after a crash the name does not point at data that never
    // reached the disk.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string text = ok ? std::string() : systemError("cannot write", name);
    // close() can report a late write error. An earlier error keeps its own text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        text = systemError("cannot write", name);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed(error, text);
    }
    if (::rename(temp.c_str(), (dir / std::string(name)).c_str()) != 0) {
        const std::string text = systemError("cannot replace", name);
        ::unlink(temp.c_str());
        return failed(error, text);
    }
    // Make the rename itself durable.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool DataFiles::Delete(std::string_view name, std::string* error) {
    if (refused(name, error)) return false;
    if (::unlink(pathOf(name).c_str()) == 0) return true;
    const bool missing = errno == ENOENT;
    return failed(error, systemError("cannot delete", name), !missing);
}

std::vector<std::string> DataFiles::List() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Paths::DataDir(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && !name.starts_with(kTempPrefix))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes subfolders and leftover temporary files too, which List() leaves out. A folder that does
// not exist counts as cleared; the first failure stops the work, with earlier entries already
// gone.
bool DataFiles::Clear(std::string* error) {
    const fs::path dir = Paths::DataDir();
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    // Collected first, so that nothing is deleted under a running directory iterator.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return failed(error, "cannot list the data folder: " + ec.message());
    for (const auto& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec)
            return failed(error,
                          "cannot remove \"" + entry.filename().string() + "\": " + ec.message());
    }
    return true;
}

}  // namespace engine
