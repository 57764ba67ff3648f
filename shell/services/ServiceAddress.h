#pragma once
// Which service addresses the app will talk to: https, or plain http only to
// this machine (the local back end). Error texts and the session token must
// not travel in the clear to anywhere else.
#include <string_view>

namespace Vornak {

bool IsTrustedServiceAddress(std::string_view url);

}  // namespace Vornak
