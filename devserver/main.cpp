// vornak-devserver: the local back end as a program, for running the app by
// hand against it.
#include <csignal>
#include <string>

#include <CLI/CLI.hpp>

#include "devserver/DevServer.h"
#include "engine/Log.h"

namespace {

int WaitForStopSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    sigwait(&signals, &received);
    return received;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The local back end: version file, REST API and error-log service on 127.0.0.1"};
    int port = 0;
    devserver::DevServerOptions options;
    app.add_option("--port", port, "Port on 127.0.0.1 (0 picks a free one)")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--fixtures", options.fixturesDir, "Folder of the fixture files")
        ->check(CLI::ExistingDirectory);
    app.add_option("--version-name", options.versionName, "Version name of the version file");
    bool notReleased = false;
    bool unreadable = false;
    app.add_flag("--not-released", notReleased,
                 "The version file says the version is not released (the forced update)");
    app.add_flag("--unreadable-version", unreadable, "The version file does not read as JSON");
    CLI11_PARSE(app, argc, argv);
    options.released = !notReleased;
    options.versionFileReadable = !unreadable;

    // Block the stop signals before any thread starts, so every thread
    // inherits the mask and only sigwait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::DevServer server(options);
    std::string error;
    if (!server.Start(port, &error)) return 1;
    engine::Log::Info("devserver: version file {}/{}.json", server.BaseUrl(), options.versionName);
    int signal = WaitForStopSignal();
    engine::Log::Info("devserver: signal {}, stopping", signal);
    server.Stop();
    return 0;
}
