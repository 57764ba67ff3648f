/*
 * Fetches by handing the base class a full URL, headers and no body; the templated call parses
 * that reply text into T.
 */
#pragma once
// A GET through the request wrapper (see HttpBase.h).
#include "backend/http/HttpBase.h"

namespace Trelmo::Request {

class HttpGet : public HttpBase<HttpGet> {
public:
    std::string Request(std::string_view method,
                        const std::vector<HttpHeaderKey>& headers = {}) const {
        return ExecuteRequest(Enums::RequestMethodType::Get, GetUrl(method), nullptr,
                              GetHeadersDictionary(headers));
    }
    template <class T>
    T Request(std::string_view method, const std::vector<HttpHeaderKey>& headers = {}) const {
        // T cannot be deduced from the arguments, so this call picks the text overload above.
        return Read<T>(Request(method, headers));
    }

private:
    friend class HttpBase<HttpGet>;
    using HttpBase::HttpBase;
};

}  // namespace Trelmo::Request
