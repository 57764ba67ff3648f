/*
 * Connects the command line to HostOptions in two steps around the parse: AddHostFlags registers
 * the flags before it, and ApplyFolders copies the folder texts into the options after it. The
 * result is then ready for AppHost's constructor.
 */
#pragma once
// The flags both players take: folders and the build settings.
#include <CLI/CLI.hpp>

#include "player/common/AppHost.h"

namespace Vornak::Player {

// The parser keeps references to these arguments and writes to them while parsing, so all of them
// must outlive the parse.
inline void AddHostFlags(CLI::App& cli, HostOptions& options, std::string& configDir,
                         std::string& dataDir) {
    cli.add_option("--config-dir", configDir, "Folder of the preferences (default: XDG config)");
    cli.add_option("--data-dir", dataDir, "Folder of the app's data (default: XDG data)");
    cli.add_flag("--ephemeral", options.ephemeral, "Keep nothing: in-memory preferences and fakes");
    cli.add_flag("--offline", options.offline, "Start with the network forced offline");
    cli.add_flag("--auth-startup", options.settings.AuthenticationStartup,
                 "Start through the authentication flow instead of the shell's start-up");
    // The default shown in the help is captured here, so a player that wants other settings as
    // defaults must assign them before this call.
    cli.add_option("--version-name", options.settings.VersionName, "The build's version name")
        ->capture_default_str();
    cli.add_option("--url-pointer", options.settings.UrlPointer,
                   "The static store of the version files")
        ->capture_default_str();
    cli.add_option("--url-logs", options.settings.UrlLogs, "The error-log service")
        ->capture_default_str();
    cli.add_option("--push-app-id", options.settings.PushAppId,
                   "The push-notification application id");
    cli.add_option("--video-token", options.settings.VideoToken, "The video-hosting access token");
    cli.add_option("--store-page-url", options.settings.StorePageUrl, "The app's page in the store")
        ->capture_default_str();
}

inline void ApplyFolders(HostOptions& options, const std::string& configDir,
                         const std::string& dataDir) {
    // An empty text leaves the optional unset, and AppHost then does not touch that folder's
    // default.
    if (!configDir.empty()) options.configDir = configDir;
    if (!dataDir.empty()) options.dataDir = dataDir;
}

}  // namespace Vornak::Player
