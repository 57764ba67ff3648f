#pragma once
// How every call of the threaded client runs: the request object is made and
// the body written on the calling thread, when the call is made (so the
// caller may change its records at once); then one request thread reads the
// base address, makes the blocking request and calls back once, on that
// thread, with ("", result) or (message, failure). A message is never empty.
// The callback only queues work for the main thread (Dispatcher::Post).
//
// Results: a record or list is read from the reply (an empty reply is
// absent); bool, int and value records need a reply to read; std::string
// is the reply text as it came; Json::Text means the reply is not read and
// success gives "".
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/http/HttpGet.h"
#include "backend/http/HttpPost.h"
#include "backend/http/JsonObject.h"
#include "backend/http/RequestThread.h"
#include "engine/ExceptionBoundary.h"

namespace Vornak::Connect {

class ThreadedCall {
public:
    template <class T>
    using Callback = std::function<void(std::string, T)>;
    // "Off": type names off; "Default": the process-wide defaults.
    enum class Writing { Off, Default };
    // The base address, or the error-log service (never with the token).
    enum class Target { Base, Logs };

    // The whole-request limit; absent: the wrapper's 3 minutes. Tests shorten it.
    static std::optional<std::chrono::milliseconds> TimeOut();
    static void SetTimeOut(std::optional<std::chrono::milliseconds> timeOut);

    template <class T>
    static void Get(std::string path, std::string token, T failure, Callback<T> callback) {
        Trelmo::Request::HttpGet get = Trelmo::Request::HttpGet::Create("", TimeOut());
        Start<T>(
            [get = std::move(get), path = std::move(path),
             headers = Headers(token, Target::Base)](const std::string& base) mutable {
                get.SetUrlBase(base);
                return ReadReply<T>(get.Request(path, headers));
            },
            Target::Base, std::move(failure), std::move(callback));
    }

    // `content` is a record, or a Trelmo::Request::JsonText written already.
    template <class T, class C>
    static void Post(std::string path, const C& content, Writing writing, std::string token,
                     T failure, Callback<T> callback, Target target = Target::Base) {
        std::optional<Json::WriteSettings> settings;
        if (writing == Writing::Off) settings = Json::WriteSettings{};
        Trelmo::Request::HttpPost post = Trelmo::Request::HttpPost::Create("", TimeOut(), settings);
        Trelmo::Request::JsonText body;
        if constexpr (std::is_same_v<C, Trelmo::Request::JsonText>)
            body = content;
        else
            body = post.WriteBody(content);
        Start<T>(
            [post = std::move(post), path = std::move(path), body = std::move(body),
             headers = Headers(target == Target::Base ? token : std::string(), target)](
                const std::string& base) mutable {
                post.SetUrlBase(base);
                return ReadReply<T>(post.Request(path, body, headers));
            },
            target, std::move(failure), std::move(callback));
    }

    // A POST whose body is the one member {name: value}, type names off.
    template <class T, class V>
    static void PostMember(std::string path, std::string_view name, const V& value,
                           std::string token, T failure, Callback<T> callback) {
        Trelmo::Request::JsonText body{
            Trelmo::Request::JsonObject(Json::WriteSettings{}).Add(name, value).Text()};
        Post<T>(std::move(path), body, Writing::Off, std::move(token), std::move(failure),
                std::move(callback));
    }

private:
    static std::vector<Trelmo::Request::HttpHeaderKey> Headers(const std::string& token,
                                                               Target target);
    static std::string BaseOf(Target target);

    template <class T>
    static T ReadReply(const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, Json::Text>) {
            return Json::Text("");
        } else {
            auto read = Json::Read<T>(text);
            if (!read) Trelmo::Request::ThrowUnreadable(read.error());
            return std::move(*read);
        }
    }

    template <class T, class Send>
    static void Start(Send send, Target target, T failure, Callback<T> callback) {
        Trelmo::Request::RequestThread::Start([send = std::move(send), target,
                                               failure = std::move(failure),
                                               callback = std::move(callback)]() mutable {
            std::string error;
            std::optional<T> result;
            try {
                result.emplace(send(BaseOf(target)));
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
            }
            if (!result && error.empty()) error = "Request failed";
            engine::ExceptionBoundary::Guard("threaded client callback", [&] {
                if (result)
                    callback(std::string(), std::move(*result));
                else
                    callback(std::move(error), std::move(failure));
            });
        });
    }
};

}  // namespace Vornak::Connect
