#pragma once
// Steps the players' scripts share.
namespace playertest {

// From the first start to the home feed as a guest, before the age popup.
#define PLAYERTEST_GUEST_ENTRY                       \
    "wait-route /shake/normal 20\n"                  \
    "shake 0.5\n"                                    \
    "wait-route /auth/setupName 20\n"                \
    "advance 1\n"                                    \
    "tap Screens/AuthCanvas/SetupName/GuestButton\n" \
    "wait-route /home 20\n"

inline constexpr const char* kGuestEntry = PLAYERTEST_GUEST_ENTRY;

// The age popup a new guest meets on entering home, answered "18 or older".
#define PLAYERTEST_ANSWER_AGE                              \
    "wait-node AgePopupCanvas/AgePopup/Content 10\n"       \
    "advance 0.6\n"                                        \
    "tap AgePopupCanvas/AgePopup/Content/Panel/MoreOr18\n" \
    "advance 0.3\n"                                        \
    "tap AgePopupCanvas/AgePopup/Content/Panel/Submit\n"   \
    "wait-log The age range was saved.\n"                  \
    "advance 1\n"

inline constexpr const char* kAnswerAge = PLAYERTEST_ANSWER_AGE;

// From the first start to the home feed as a guest.
inline constexpr const char* kGuestToHome = PLAYERTEST_GUEST_ENTRY PLAYERTEST_ANSWER_AGE;

}  // namespace playertest
