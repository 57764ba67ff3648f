// The static store's version file, the error-log service and the service
// documents every client may read before it has a session.
#include "backend/entities/Version.h"
#include "devserver/Routes.h"

namespace devserver {

void AddServiceRoutes(RouteContext& ctx) {
    // The version file of the static store, beside the API on the same port.
    OnPublic(ctx, Verb::Get, R"(/([^/]+)\.json)", [&ctx](const httplib::Request& req) {
        if (req.matches[1] != ctx.options.versionName) return Reply::Refused(404, "Not Found");
        if (!ctx.options.versionFileReadable) return Reply::Json(kUnreadableVersionFile);
        E::Version version;
        version.Released = ctx.world.With([](const State& s) { return s.released; });
        version.Url = ctx.baseUrl;
        return Reply::Record(version);
    });

    // The fixtures' pictures, for the addresses the fixtures give, and the
    // app's own pictures on its image host (the build's address).
    auto pictures = [&ctx](std::string folder) {
        return [&ctx, folder](const httplib::Request& req) {
            const std::string* png = ctx.fixtures.Picture(folder + req.matches[1].str());
            if (!png) return Reply::Refused(404, "Not Found");
            return Reply{200, *png, "image/png"};
        };
    };
    OnPublic(ctx, Verb::Get, "/pictures/(.+)", pictures(""));
    OnPublic(ctx, Verb::Get, "/client/(.+)", pictures("client/"));

    // The error-log service: no token; the upload is kept for tests.
    OnPublic(ctx, Verb::Post, "/api/log/errors", [&ctx](const httplib::Request& req) {
        auto log = ReadBody<E::LogData>(req, {"UserInfo", "DeviceModel", "Logs", "Version"});
        if (!log) return BadBody(log.error());
        ctx.world.With([&](State& s) { s.errorLogs.Push(std::move(*log), req.body.size()); });
        return Reply::Text("");
    });

    // Read before a session exists (the threaded client sends no token here).
    auto fixture = [&ctx](const char* name) {
        return
            [&ctx, name](const httplib::Request&) { return Reply::Json(ctx.fixtures.Text(name)); };
    };
    OnPublic(ctx, Verb::Get, "/api/languages", fixture("languages.json"));
    OnPublic(ctx, Verb::Get, "/api/game-configurations", fixture("game-configurations.json"));
    OnPublic(ctx, Verb::Get, "/api/formatnumber", fixture("format-numbers.json"));
    OnPublic(ctx, Verb::Get, "/api/localization", [&ctx](const httplib::Request&) {
        auto data = ctx.fixtures.Read<E::Datas::LocalizationData>("localization.json");
        data.Version = ctx.world.With([](const State& s) { return s.localizationVersion; });
        return Reply::Record(data);
    });
}

}  // namespace devserver
