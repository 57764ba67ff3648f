#pragma once
// The authentication flow's services that the session loader and the naming
// screen call.
namespace Vornak {

class AuthenticationFlowManager {
public:
    // The guide's first welcome, for a guest that has not had it
    // ("HomeConcierge" absent).
    static void ShowInitialGreeting();
};

}  // namespace Vornak
