/*
 * Holds the JSON definitions of the dictionary, log, consent, phone, push and profile records,
 * grouped by the namespace that declares them. Its one piece of logic finds a text in two steps,
 * by term and then by language, through maps that may be null.
 */
#include "backend/entities/LocalizationData.h"

#include "backend/entities/CellphoneConfirmation.h"
#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/LogData.h"
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/entities/StoreCodeResponse.h"
#include "backend/entities/Version.h"

namespace Vornak::Entities::Datas {

VORNAK_JSON_DEFINE(LocalizationData)

const Text* LocalizationData::Find(std::string_view term, std::string_view language) const {
    if (!Localizations) return nullptr;
    const Map<Text>* texts = Localizations->Find(term);
    // An unknown term gives a null pointer, a known one may still hold a null map. The pointer is
    // tested first because *texts reads through it.
    if (texts == nullptr || !*texts) return nullptr;
    // No fallback language is tried: a term that has just "en", asked for in "es", gives nothing.
    return (*texts)->Find(language);
}

}  // namespace Vornak::Entities::Datas

namespace Qel::Localization {

VORNAK_JSON_DEFINE(Language)

}  // namespace Qel::Localization

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(Version)
VORNAK_JSON_DEFINE(UserInfo)
VORNAK_JSON_DEFINE(Log)
VORNAK_JSON_DEFINE(LogData)
VORNAK_JSON_DEFINE(ConsentsResponse)
VORNAK_JSON_DEFINE(RemoveConsentResponse)
VORNAK_JSON_DEFINE(CellphoneConfirmation)
VORNAK_JSON_DEFINE(StoreCodeResponse)
VORNAK_JSON_DEFINE(NotificationNormal)
VORNAK_JSON_DEFINE(PushNotificationConsent)

}  // namespace Vornak::Entities

namespace Models::Profile {

VORNAK_JSON_DEFINE(ProfileComponent)
VORNAK_JSON_DEFINE(GeneralProfileComponent)
VORNAK_JSON_DEFINE(CellphoneProfileComponent)
VORNAK_JSON_DEFINE(EmailProfileComponent)
VORNAK_JSON_DEFINE(PictureProfileComponent)
VORNAK_JSON_DEFINE(ProfileFormResponse)
VORNAK_JSON_DEFINE(ProfileResponseStatus)
VORNAK_JSON_DEFINE(ProfileResponse)

}  // namespace Models::Profile
