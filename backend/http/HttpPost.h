#pragma once
// A POST of a JSON body through the request wrapper (see HttpBase.h). The
// content is a record written with this object's settings (else the
// defaults), or a JsonText written earlier.
#include "backend/http/HttpBase.h"

namespace Trelmo::Request {

class HttpPost : public HttpBase<HttpPost> {
public:
    std::string Request(std::string_view method, const JsonText& content,
                        const std::vector<HttpHeaderKey>& headers = {}) const {
        return ExecuteRequest(Enums::RequestMethodType::Post, GetUrl(method), &content.text,
                              GetHeadersDictionary(headers));
    }
    template <class C>
    std::string Request(std::string_view method, const C& content,
                        const std::vector<HttpHeaderKey>& headers = {}) const {
        return Request(method, WriteBody(content), headers);
    }
    template <class T, class C>
    T Request(std::string_view method, const C& content,
              const std::vector<HttpHeaderKey>& headers = {}) const {
        return Read<T>(Request(method, content, headers));
    }

private:
    friend class HttpBase<HttpPost>;
    using HttpBase::HttpBase;
};

}  // namespace Trelmo::Request
