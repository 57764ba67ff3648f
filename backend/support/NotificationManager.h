#pragma once
// A poller for lists of T on a background thread of its own. Each pass asks
// "{base}/notifications/hasNotifications" and, when the reply's first package
// holds true, "{base}/notifications/getNotifications"; the list goes to the
// success action, an error package or any failure to the error action (a
// failure of this side as a BackendException with Local Client). A pause of
// `timer` follows every pass.
//
// Both actions run on the poller's thread: work on scene objects must be
// queued to the main thread. Stop() ends the pause at once and aborts a
// request in flight, then joins the thread; once it returns no action runs.
// Start, stop and destroy the poller from one thread. An action may call
// Stop(), which then only asks the thread to end (the next Stop() or the
// destructor joins it).
//
// The replies are documents of packages:
//     {"Responses":[{"RequestState":0,"LocalVersion":0,"ServerVersion":0,"Data":true}]}
// where an error package (RequestState 1) carries a BackendException as Data.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/http/DataContent.h"
#include "backend/http/HttpGet.h"
#include "backend/http/HttpHeaderKey.h"
#include "backend/http/RequestThread.h"
#include "backend/support/BackendException.h"
#include "engine/ExceptionBoundary.h"

namespace Trelmo::Notification {

namespace Detail {

// One package of a reply document, its data still as JSON text.
struct WirePackage {
    Request::Enums::RequestStateType state = Request::Enums::RequestStateType::Success;
    int localVersion = 0;
    int serverVersion = 0;
    std::string data;
};

// Raises HttpRequestError for a text that is not such a document.
std::vector<WirePackage> ReadPackages(const std::string& reply);
// The error of an error package: a BackendException object, or a bare text
// taken as its message.
Exceptions::BackendException ReadError(const std::string& data);
// Data of a success package as a T; raises HttpRequestError when it is not one.
template <class T>
T ReadData(const std::string& data) {
    auto value = Vornak::Json::Read<T>(data);
    if (!value) Request::ThrowUnreadable(value.error());
    return std::move(*value);
}
// The exception in flight as a failure of this side. Call inside a catch.
Exceptions::BackendException CurrentFailure();
// The first package, which the poller reads; raises when there is none.
std::shared_ptr<Request::Response> First(const Request::DataContent& content);
Exceptions::BackendException ErrorOf(const Request::Response& package);
// The data of a success package; raises when it holds another type.
template <class D>
D& DataOf(Request::Response& package) {
    auto* typed = dynamic_cast<Request::ResponsePackage<D>*>(&package);
    if (!typed) throw Request::HttpRequestError("The reply holds an unexpected package");
    return typed->Data;
}

}  // namespace Detail

template <class T>
class NotificationManager {
public:
    using SuccessAction = std::function<void(std::vector<T>)>;
    using ErrorAction = std::function<void(Exceptions::BackendException)>;

    NotificationManager(std::string baseUrl, std::vector<Request::HttpHeaderKey> headers)
        : baseUrl_(std::move(baseUrl)), headers_(std::move(headers)) {}
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;
    ~NotificationManager() {
        if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
            // Destroyed by its own action: the thread ends on its own, touching
            // nothing of this object once the action returns.
            thread_.request_stop();
            thread_.detach();
            return;
        }
        Stop();
    }

    // Starts polling on a new thread; a poller already running is stopped first.
    void NotificationAction(SuccessAction actionSuccess, ErrorAction actionError,
                            std::chrono::milliseconds timer) {
        Stop();
        thread_ = std::jthread([this, success = std::move(actionSuccess),
                                error = std::move(actionError), timer](std::stop_token stop) {
            Request::RequestThread::SetCurrentStop(stop);
            std::mutex mutex;
            std::condition_variable_any wake;
            while (!stop.stop_requested()) {
                engine::ExceptionBoundary::Guard("notification poller",
                                                 [&] { Pass(success, error, stop); });
                std::unique_lock lock(mutex);
                wake.wait_for(lock, stop, timer, [] { return false; });
            }
        });
    }

    void Stop() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        if (thread_.get_id() == std::this_thread::get_id()) return;  // from an action
        thread_.join();
    }

    // One blocking GET each; their reply documents. A failed request raises.
    Request::DataContent HasNotifications() const {
        return Fetch<bool>("notifications/hasNotifications");
    }
    Request::DataContent GetNotifications() const {
        return Fetch<std::vector<T>>("notifications/getNotifications");
    }

private:
    template <class D>
    Request::DataContent Fetch(const char* path) const {
        std::string reply = Request::HttpGet::Create(baseUrl_).Request(path, headers_);
        Request::DataContent content;
        for (const Detail::WirePackage& package : Detail::ReadPackages(reply)) {
            if (package.state == Request::Enums::RequestStateType::Error) {
                content.Include(Detail::ReadError(package.data), package.localVersion,
                                package.serverVersion);
            } else if constexpr (std::is_same_v<D, bool>) {
                content.Include(Detail::ReadData<bool>(package.data), package.localVersion,
                                package.serverVersion);
            } else {
                // A null list is an empty one.
                content.Include(Detail::ReadData<Vornak::Json::List<T>>(package.data)
                                    .value_or(std::vector<T>{}),
                                package.localVersion, package.serverVersion);
            }
        }
        return content;
    }

    void Pass(const SuccessAction& success, const ErrorAction& error,
              const std::stop_token& stop) const {
        // A stopped poller reports nothing, the abort of its own request included.
        auto fail = [&](Exceptions::BackendException e) {
            if (!stop.stop_requested() && error) error(std::move(e));
        };
        try {
            auto first = Detail::First(HasNotifications());
            if (first->RequestState == Request::Enums::RequestStateType::Error)
                return fail(Detail::ErrorOf(*first));
            if (!Detail::DataOf<bool>(*first)) return;
            first = Detail::First(GetNotifications());
            if (first->RequestState == Request::Enums::RequestStateType::Error)
                return fail(Detail::ErrorOf(*first));
            auto& list = Detail::DataOf<std::vector<T>>(*first);
            if (!stop.stop_requested() && success) success(std::move(list));
        } catch (...) {
            fail(Detail::CurrentFailure());
        }
    }

    const std::string baseUrl_;
    const std::vector<Request::HttpHeaderKey> headers_;
    std::jthread thread_;
};

}  // namespace Trelmo::Notification
