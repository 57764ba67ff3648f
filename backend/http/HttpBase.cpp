/*
 * Performs one HTTP exchange on the calling thread and turns its result into either the body of a
 * 200 reply or an HttpRequestError. GetUrl and GetHeadersDictionary prepare what ExecuteRequest is
 * given, and ThrowUnreadable reports a body that arrived but could not be read.
 */
#include "backend/http/HttpBase.h"

#include "backend/http/RequestThread.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpStatus.h"

namespace Trelmo::Request {

void ThrowUnreadable(const Vornak::Json::ReadError& error) {
    engine::Log::Error("Unreadable reply: {}", error.ToString());
    throw HttpRequestError(error.message);
}

HttpRequestCore::HttpRequestCore(std::string urlBase,
                                 std::optional<std::chrono::milliseconds> timeOut,
                                 std::optional<Vornak::Json::WriteSettings> customSettings)
    : urlBase_(std::move(urlBase)), _timeOut(timeOut), _customSettings(customSettings) {
    // Starts from the current defaults so that only typeNames changes. The change outlives this
    // object, as nothing sets it back.
    Vornak::Json::WriteSettings defaults = Vornak::Json::DefaultSettings();
    defaults.typeNames = true;
    Vornak::Json::SetDefaultSettings(defaults);
}

std::string HttpRequestCore::GetUrl(std::string_view method) const {
    std::string url = urlBase_;
    // The empty test must come first, because front() on an empty view is undefined. "list" and
    // "/list" give the same address, while a base that ends in "/" keeps it and gets a second one.
    if (method.empty() || method.front() != '/') url += '/';
    url += method;
    return url;
}

engine::HttpHeaders HttpRequestCore::GetHeadersDictionary(
    const std::vector<HttpHeaderKey>& headers) {
    engine::HttpHeaders out;
    out.reserve(headers.size());
    for (const auto& h : headers) out.push_back({h.HeaderKey.first, h.HeaderKey.second});
    return out;
}

std::string HttpRequestCore::ExecuteRequest(Enums::RequestMethodType requestMethodType,
                                            const std::string& url, const std::string* body,
                                            const engine::HttpHeaders& headers) const {
    if (urlBase_.empty()) throw HttpRequestError("Base address not set");

    engine::HttpRequest request;
    request.url = url;
    request.headers = headers;
    request.timeout = _timeOut.value_or(kDefaultTimeOut);
    // Only a POST sets the method, content type and body; for another type the body argument is
    // ignored. A null body is posted as an empty string.
    if (requestMethodType == Enums::RequestMethodType::Post) {
        request.method = "POST";
        request.headers.push_back({"Content-Type", "Application/json; charset=utf-8"});
        request.body = body ? *body : std::string();
    }

    engine::HttpResponse reply = engine::HttpClient::Send(request, RequestThread::CurrentStop());
    // Checked before the status, which means nothing when no reply came.
    if (reply.networkError)
        throw HttpRequestError(reply.error.empty() ? "Request failed" : reply.error);
    // The explicit move is needed because a member of a local is not moved implicitly on return.
    if (reply.status == 200) return std::move(reply.body);
    if (reply.status >= 400) throw HttpRequestError(reply.body.empty() ? reply.error : reply.body);
    // Reached by the statuses below 400 other than 200, so even a 204 raises an error.
    throw HttpRequestError("Status: " + engine::HttpStatusName(reply.status) + ". " + reply.body);
}

}  // namespace Trelmo::Request
