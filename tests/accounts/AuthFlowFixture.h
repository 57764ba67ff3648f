/*
 * SetUp makes the scripted requests current, a test then sets their fields, and Load builds the
 * scene and steps it once. A field has to be set before the request that reads it is made, because
 * the answer is given during the call. The manager, router and screens members point into the
 * loaded scene: they are null or empty before Load, and a second Load points them at the new
 * scene's objects.
 */
#pragma once
// A scene with the authentication flow manager, a router whose screens count
// their entries, and the flow manager's start-up requests answered by a fake
// (FakeAuthRequests) that a test scripts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/AuthenticationFlowManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "shell/core/RouterManager.h"

namespace Vornak::AccountsTests {

class CountingScreen : public engine::Component, public IRouteable {
public:
    int entered = 0;
    bool valid = true;
    bool IsEntryValid() override { return valid; }
    void OnLeaving() override {}
    // Calls back at once, so leaving a screen never holds up the route change.
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs) override { ++entered; }
    void OnEnter() override {}
};

// Each request answers at once, by the script's fields.
class FakeAuthRequests : public AuthenticationRequests {
public:
    // Released and NotReleased both answer through ok and differ only in the version's Released
    // flag; Fails goes to the error callback instead.
    enum class Version { Released, NotReleased, Fails };
    Version version = Version::Released;
    bool dictionaryFails = false;
    // The session check: a reply, or a failure text when `sessionError` is set.
    std::shared_ptr<AuthenticationPackage> session;
    // Takes precedence over session. With both left unset the reply is a null package.
    std::string sessionError;

    // Calls are counted before the answer is chosen, so failed requests count too.
    int pointers = 0, dictionaries = 0, sessionChecks = 0;
    std::string base;
    std::string checkedToken;

    engine::Routine GetPointer(std::string, std::function<void(const Entities::Version&)> ok,
                               OnError error) override {
        ++pointers;
        if (version == Version::Fails) {
            error("unreachable");
        } else {
            Entities::Version v;
            v.Released = version == Version::Released;
            v.Url = "http://127.0.0.1:1";
            ok(v);
        }
        return Done();
    }
    engine::Routine GetLocalizationData(
        std::function<void(const Entities::Datas::LocalizationData&)> ok, OnError error) override {
        ++dictionaries;
        if (dictionaryFails) {
            error("unreachable");
        } else {
            Entities::Datas::LocalizationData data;
            data.Version = 3;
            // Makes the dictionary present but empty, which differs from a reply without one.
            data.Localizations.emplace();
            ok(data);
        }
        return Done();
    }
    engine::Routine GetDashboardAuthentication(
        int, std::string token, std::function<void(std::shared_ptr<AuthenticationPackage>)> reply,
        OnError error) override {
        ++sessionChecks;
        checkedToken = token;
        if (!sessionError.empty())
            error(sessionError);
        else
            reply(session);
        return Done();
    }
    bool SetUrlBase(std::string url) override {
        base = url;
        return true;
    }
    std::string UrlBase() const override { return base; }

private:
    // The requests are plain functions, so their callbacks have already run when this coroutine is
    // made; it only gives the caller a routine that ends at once.
    static engine::Routine Done() { co_return; }
};

class AuthFlowFixture : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        requests = std::make_shared<FakeAuthRequests>();
        AuthenticationRequests::SetCurrent(requests);
        AppState::Get().faces.guide = [this] { return &guide; };
    }
    void TearDown() override {
        AuthenticationRequests::SetCurrent(nullptr);
        AccountsFixture::TearDown();
    }

    // Builds the scene: `extra` adds more before the router is enabled.
    void Load(const std::vector<std::string>& paths,
              std::function<void(engine::Scene&, RouterManager&)> extra = {}) {
        // The builder is kept by the runtime, so it holds its own copies of the paths and of
        // extra. The manager is created first, which lets extra use the manager member to wire its
        // nodes.
        runtime->Scenes().Register("Main", [this, paths, extra](engine::Scene& s) {
            manager = &s.Add("Flow").AddComponent<AuthenticationFlowManager>();
            auto& routerNode = s.Add("Router");
            // Stays inactive while screens are registered, so the routes are in place when the
            // router is enabled.
            routerNode.SetActive(false);
            router = &routerNode.AddComponent<RouterManager>();
            // These two routes exist in every scene, so tests pass only the ones they need beyond
            // them.
            for (std::string path : std::vector<std::string>{"/loading", "/home"})
                AddScreen(s, path);
            for (const std::string& path : paths) AddScreen(s, path);
            if (extra) extra(s, *router);
            routerNode.SetActive(true);
        });
        runtime->Scenes().Load("Main");
        runtime->Step();
    }
    void AddScreen(engine::Scene& s, const std::string& path) {
        auto& screen = s.Add(path).AddComponent<CountingScreen>();
        screens[path] = &screen;
        router->Register(path, engine::Ref<IRouteable>(&screen));
    }
    void SetReachable(bool on) {
        reach->Set(on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable);
    }
    // Throws for a path that was never added, so a mistyped route fails the test instead of
    // counting as 0.
    int Entered(const std::string& path) { return screens.at(path)->entered; }

    std::shared_ptr<FakeAuthRequests> requests;
    CountingGuide guide;
    AuthenticationFlowManager* manager = nullptr;
    RouterManager* router = nullptr;
    std::map<std::string, CountingScreen*> screens;
};

}  // namespace Vornak::AccountsTests
