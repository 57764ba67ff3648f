/*
 * Fetches the phone number formats and runs the SMS confirmation: one request sends the code to a
 * number, another submits what the user typed, and a third asks for a new code. Each call returns
 * the routine of the base Get or Post and moves the callbacks into it.
 */
#include "backend/gateway/CellphoneVerificationApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

engine::Routine CellphoneVerificationApiGateway::GetFormatNumbers(
    Action<Json::List<Json::Ptr<Entities::FormatNumber>>> getFormatNumbers) {
    return Get<Json::List<Json::Ptr<Entities::FormatNumber>>>("/api/formatnumber",
                                                              std::move(getFormatNumbers));
}

engine::Routine CellphoneVerificationApiGateway::SendUserCellphone(std::string cellphone,
                                                                   TextAction result,
                                                                   ErrorAction error) {
    // Segment encodes the number, so a slash in it can't split the path.
    return Get("/api/cellphone/sendsms/" + Segment(cellphone), std::move(result), std::move(error));
}

engine::Routine CellphoneVerificationApiGateway::SendUserConfirmationCode(
    std::string code, Action<Json::Ptr<Entities::CellphoneConfirmation>> response,
    ErrorAction error) {
    // The code stays a string, so "0412" keeps its leading zero.
    JsonText body{Trelmo::Request::JsonObject().Add("code", code).Text()};
    return Post<JsonText, Json::Ptr<Entities::CellphoneConfirmation>>(
        "/api/cellphone/confirm", body, std::move(response), std::move(error));
}

engine::Routine CellphoneVerificationApiGateway::ResendCellphoneConfirmationCode(
    TextAction response, ErrorAction error) {
    return Post("/api/cellphone/request-new-confirmation-code", JsonText{"{}"}, std::move(response),
                std::move(error));
}

}  // namespace Vornak::Gateway
