#pragma once
// The reply documents of the notification library's poller: packages of data
// (or of a failure) with the local and the server's version.
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/http/RequestMethodType.h"

namespace Trelmo::Request {

struct RequestHeaders {
    static constexpr const char* LocalVersion = "LocalVersion";
};

struct Error {
    std::string Message;
};

// Data that stands for a failure makes an Error package. Failure records that
// are not exceptions opt in by specialising this.
template <class T>
inline constexpr bool kIsFailureData = std::is_base_of_v<std::exception, T>;

struct Response {
    virtual ~Response() = default;
    Enums::RequestStateType RequestState = Enums::RequestStateType::Success;
    int LocalVersion = 0;
    int ServerVersion = 0;
    bool VersionIsDifferent() const { return LocalVersion != ServerVersion; }
};

template <class T>
struct ResponsePackage : Response {
    explicit ResponsePackage(T data) : Data(std::move(data)) {}
    T Data;
};

struct DataContent {
    std::vector<std::shared_ptr<Response>> Responses;

    template <class T>
    static DataContent Create(T data, int localVersion, int serverVersion) {
        DataContent content;
        content.Include(std::move(data), localVersion, serverVersion);
        return content;
    }
    template <class T>
    DataContent& Include(T data, int localVersion, int serverVersion) {
        auto package = std::make_shared<ResponsePackage<T>>(std::move(data));
        package->LocalVersion = localVersion;
        package->ServerVersion = serverVersion;
        package->RequestState =
            kIsFailureData<T> ? Enums::RequestStateType::Error : Enums::RequestStateType::Success;
        Responses.push_back(std::move(package));
        return *this;
    }
};

}  // namespace Trelmo::Request
