#pragma once
// Runs a script in the headless player against a local back end, on fresh
// folders under `dir`.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PictureChecks.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace playertest {

// True when the player ended well and every step held; `log` gets its output.
// `flags` go to the player as they are.
inline bool RunHeadless(const devserver::DevServer& server, const std::filesystem::path& dir,
                        const std::string& script, std::string& log,
                        const std::string& flags = "") {
    const std::filesystem::path file = dir / "script.txt", out = dir / "out.txt";
    std::ofstream(file) << script;
    const std::string url = server.BaseUrl();
    const std::string command = "LC_ALL=en_GB.UTF-8 " + std::string(VORNAK_HEADLESS_PLAYER) +
                                " --config-dir " + (dir / "config").string() + " --data-dir " +
                                (dir / "data").string() + " --url-pointer " + url + " --url-logs " +
                                url + " --script " + file.string() + " " + flags + " > " +
                                out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    log = ReadText(out);
    return status == 0 && log.find(", 0 failed\n") != std::string::npos;
}

}  // namespace playertest
#endif
