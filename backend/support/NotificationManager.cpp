/*
 * Turns a reply's text into packages and failures into BackendException records. ReadPackages
 * splits the reply but leaves each package's data as JSON, which ReadError can then read as an
 * error. CurrentFailure makes the same kind of record from a local exception, so both origins end
 * in one type.
 */
#include "backend/support/NotificationManager.h"

namespace Trelmo::Notification::Detail {
namespace {

// The document as it travels; Data stays JSON until its type is known.
struct Package {
    Request::Enums::RequestStateType RequestState = Request::Enums::RequestStateType::Success;
    int LocalVersion = 0;
    int ServerVersion = 0;
    Vornak::Json::RawJson Data;
};
VORNAK_JSON(Package, void, RequestState, LocalVersion, ServerVersion, Data);
VORNAK_JSON_DEFINE(Package)

struct Document {
    Vornak::Json::List<Package> Responses;
};
VORNAK_JSON(Document, void, Responses);
VORNAK_JSON_DEFINE(Document)

}  // namespace

std::vector<WirePackage> ReadPackages(const std::string& reply) {
    Document document = ReadData<Document>(reply);
    std::vector<WirePackage> packages;
    // An absent list gives no packages. The loop runs over a temporary copy, so moving each Data
    // out is harmless.
    for (Package& p : document.Responses.value_or(std::vector<Package>{}))
        packages.push_back(
            {p.RequestState, p.LocalVersion, p.ServerVersion, std::move(p.Data.json)});
    return packages;
}

Exceptions::BackendException ReadError(const std::string& data) {
    // An error may be a bare JSON string: "Busy" in quotes becomes the Message with Local set to
    // Server. Other data is read as a whole record, with its own Local.
    if (!data.empty() && data.front() == '"')
        return Exceptions::BackendException(ReadData<std::string>(data),
                                            Exceptions::Enum::LocalType::Server);
    return ReadData<Exceptions::BackendException>(data);
}

Exceptions::BackendException CurrentFailure() {
    auto clientError = [](std::string message, Vornak::Json::Text inner) {
        return Exceptions::BackendException(std::move(message), Exceptions::Enum::LocalType::Client,
                                            std::move(inner));
    };
    try {
        // Raises the exception being handled again to learn its type, so call this only inside a
        // catch block; with none active, the program terminates.
        throw;
    } catch (const std::exception& e) {
        Vornak::Json::Text inner;
        try {
            // Does nothing when no cause is nested, leaving `inner` absent. Only the direct cause
            // is kept, not deeper ones.
            std::rethrow_if_nested(e);
        } catch (const std::exception& cause) {
            inner = cause.what();
        } catch (...) {
            inner = "Unknown error";
        }
        return clientError(e.what(), std::move(inner));
    } catch (...) {
        return clientError("Unknown error", std::nullopt);
    }
}

std::shared_ptr<Request::Response> First(const Request::DataContent& content) {
    if (content.Responses.empty() || !content.Responses.front())
        throw Request::HttpRequestError("The reply holds no response");
    return content.Responses.front();
}

Exceptions::BackendException ErrorOf(const Request::Response& package) {
    return DataOf<Exceptions::BackendException>(const_cast<Request::Response&>(package));
}

}  // namespace Trelmo::Notification::Detail
