#pragma once
// One blocking request to the back end, for worker threads (RequestThread):
// the base address joined with a path, the given headers, a JSON body for a
// POST, keep-alive off. Every failure is raised as an HttpRequestError whose
// message is never empty:
//   200                      the body (possibly "")
//   another reply below 400  "Status: <Name>. <body>" (201 "Status: Created. ...")
//   400 and above            the body, or the client's text when it is empty
//   no reply                 the client's text (refused, time-out, aborted...)
//   no base address          "Base address not set"
// Request<T> reads the reply with the reader's defaults; an empty reply is an
// absent record or list, and the reader's error for a bool or a value record.
//
// Making a request object switches the process-wide JSON defaults to write
// type names (one atomic store), from the first object on.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/http/HttpHeaderKey.h"
#include "backend/http/RequestMethodType.h"
#include "backend/json/Json.h"
#include "engine/net/HttpResponse.h"

namespace Trelmo::Request {

class HttpRequestError : public std::runtime_error {
public:
    explicit HttpRequestError(const std::string& message) : std::runtime_error(message) {}
};

// A reply the reader refused: the log gets where it failed, the caller only
// the reader's message ("EntryType not supported").
[[noreturn]] void ThrowUnreadable(const Vornak::Json::ReadError& error);

// A body already written as JSON text (on the calling thread).
struct JsonText {
    std::string text;
};

// The state and the one request operation shared by HttpGet and HttpPost.
class HttpRequestCore {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeOut{180000};

    const std::string& UrlBase() const { return urlBase_; }
    void SetUrlBase(std::string urlBase) { urlBase_ = std::move(urlBase); }

    // The base followed by the path; a path without a leading "/" gets one.
    // Nothing else is added or escaped.
    std::string GetUrl(std::string_view method) const;
    static engine::HttpHeaders GetHeadersDictionary(const std::vector<HttpHeaderKey>& headers);

    // Writes a body the way this object's POST does: its own settings, else
    // the defaults.
    template <class C>
    JsonText WriteBody(const C& content) const {
        return {_customSettings ? Vornak::Json::Write(content, *_customSettings)
                                : Vornak::Json::Write(content)};
    }

protected:
    HttpRequestCore(std::string urlBase, std::optional<std::chrono::milliseconds> timeOut,
                    std::optional<Vornak::Json::WriteSettings> customSettings);

    // Keep-alive is always off. A request made on a RequestThread is aborted
    // when the threads are stopped.
    std::string ExecuteRequest(Enums::RequestMethodType requestMethodType, const std::string& url,
                               const std::string* body, const engine::HttpHeaders& headers) const;

    template <class T>
    static T Read(const std::string& text) {
        auto result = Vornak::Json::Read<T>(text);
        if (!result) ThrowUnreadable(result.error());
        return std::move(*result);
    }

    std::string urlBase_;
    std::optional<std::chrono::milliseconds> _timeOut;
    std::optional<Vornak::Json::WriteSettings> _customSettings;
};

template <class T>
class HttpBase : public HttpRequestCore {
public:
    static T Create(std::string urlBase,
                    std::optional<std::chrono::milliseconds> timeOut = std::nullopt,
                    std::optional<Vornak::Json::WriteSettings> customSettings = std::nullopt) {
        return T(std::move(urlBase), timeOut, customSettings);
    }

protected:
    using HttpRequestCore::HttpRequestCore;
};

}  // namespace Trelmo::Request
