#include "shell/startup/StartupRequests.h"

#include "backend/support/BuildSettings.h"
#include "engine/Log.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestWait.h"

namespace Vornak {

namespace {

// Typed reply handling: "Offline" without sending when unreachable; the body
// (or the engine's text) on failure; an unreadable reply is logged only.
template <class T, class OnSuccess>
engine::Routine GetTyped(std::string url, OnSuccess onSuccess, StartupRequests::OnError onError) {
    if (!engine::Reachability::IsReachable()) {
        if (onError) onError("Offline");
        co_return;
    }
    engine::WebRequest reply = co_await engine::WebRequest::Get(url);
    if (reply.IsNetworkError() || reply.IsHttpError()) {
        std::string text = reply.Text().empty() ? reply.Error() : reply.Text();
        engine::Log::Error("Request failed ({}): {}", reply.ResponseCode(), text);
        if (onError) onError(text);
        co_return;
    }
    auto read = Json::Read<T>(reply.Text());
    if (!read) {
        engine::Log::Error("Unreadable reply: {}", read.error().message);
        co_return;
    }
    if (onSuccess) onSuccess(*read);
}

class WebStartupRequests final : public StartupRequests {
public:
    engine::Routine GetPointer(std::string nameVersion, OnVersion onSuccess, OnError onError) override {
        return GetTyped<Entities::Version>(BuildSettings::Get().UrlPointer + "/" + nameVersion + ".json",
                                           std::move(onSuccess), std::move(onError));
    }
    engine::Routine GetLocalizationData(OnLocalization onSuccess, OnError onError) override {
        return GetTyped<Entities::Datas::LocalizationData>(urlBase_ + "/api/localization", std::move(onSuccess),
                                                           std::move(onError));
    }
    void SetUrlBase(std::string url) override { urlBase_ = std::move(url); }
    std::string UrlBase() const override { return urlBase_; }

private:
    std::string urlBase_;
};

std::shared_ptr<StartupRequests>& installed() {
    static std::shared_ptr<StartupRequests> current = std::make_shared<WebStartupRequests>();
    return current;
}

}  // namespace

StartupRequests& StartupRequests::Current() { return *installed(); }

void StartupRequests::SetCurrent(std::shared_ptr<StartupRequests> requests) {
    installed() = requests ? std::move(requests) : std::make_shared<WebStartupRequests>();
}

}  // namespace Vornak
