#pragma once
// Steps the players' scripts share.
namespace playertest {

// From the first start to the home feed as a guest.
inline constexpr const char* kGuestToHome =
    "wait-route /shake/normal 20\n"
    "shake 0.5\n"
    "wait-route /auth/setupName 20\n"
    "advance 1\n"
    "tap Screens/AuthCanvas/SetupName/GuestButton\n"
    "wait-route /home 20\n"
    "advance 1.5\n";

// From the first start to the home feed for a player the back end creates
// registered (DevServer::RegisterNewPlayers): no shake, no naming.
inline constexpr const char* kRegisteredToHome =
    "wait-route /home 30\n"
    "advance 1.5\n";

}  // namespace playertest
