#pragma once
// Phone formats, the confirmation SMS and its code.
#include <string>

#include "backend/entities/CellphoneConfirmation.h"
#include "backend/entities/FormatNumber.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class CellphoneVerificationApiGateway : public ApiGateway {
public:
    // GET "/api/formatnumber"; typed, no error callback.
    static engine::Routine GetFormatNumbers(
        Action<Json::List<Json::Ptr<Entities::FormatNumber>>> getFormatNumbers);
    // GET "/api/cellphone/sendsms/{phone}", the number encoded; text.
    static engine::Routine SendUserCellphone(std::string cellphone, TextAction result,
                                             ErrorAction error);
    // POST "/api/cellphone/confirm" {code}.
    static engine::Routine SendUserConfirmationCode(
        std::string code, Action<Json::Ptr<Entities::CellphoneConfirmation>> response,
        ErrorAction error);
    // POST "/api/cellphone/request-new-confirmation-code" {}; text.
    static engine::Routine ResendCellphoneConfirmationCode(TextAction response, ErrorAction error);
};

}  // namespace Vornak::Gateway
