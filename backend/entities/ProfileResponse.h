/*
 * Models the reply to a profile update in two parallel parts: the outcome of the edit and a status
 * text, field by field. The outcome side uses small component types that extend a common message
 * and success flag. They form no family with a type number, because each member already names its
 * concrete component type.
 */
#pragma once
// The per-field results of a profile update.
#include "backend/entities/Shared.h"

namespace Models::Profile {

using Vornak::Entities::Ptr;
using Vornak::Entities::Text;

struct ProfileComponent {
    Text message;
    bool successfullyUpdated = false;
    // Reads the flag alone; message and the flags of derived components do not affect the answer.
    bool WasComponentUpdated() const { return successfullyUpdated; }
};
VORNAK_JSON(ProfileComponent, void, message, successfullyUpdated);

// For fields that need no more than the message and the flag, such as Name or Password.
struct GeneralProfileComponent : ProfileComponent {};
VORNAK_JSON(GeneralProfileComponent, ProfileComponent);

struct CellphoneProfileComponent : ProfileComponent {
    bool alreadyInUseByAnotherDashboard = false;
    bool alreadyConfirmed = false;
};
VORNAK_JSON(CellphoneProfileComponent, ProfileComponent, alreadyInUseByAnotherDashboard,
            alreadyConfirmed);

// Has the same two flags as the cellphone component but is a separate type, so a change to one
// does not reach the other.
struct EmailProfileComponent : ProfileComponent {
    bool alreadyInUseByAnotherDashboard = false;
    bool alreadyConfirmed = false;
};
VORNAK_JSON(EmailProfileComponent, ProfileComponent, alreadyInUseByAnotherDashboard,
            alreadyConfirmed);

struct PictureProfileComponent : ProfileComponent {
    bool uploadedPic = false;
};
VORNAK_JSON(PictureProfileComponent, ProfileComponent, uploadedPic);

// One result per profile field; a member may be null.
struct ProfileFormResponse {
    Ptr<CellphoneProfileComponent> Cellphone;
    Ptr<EmailProfileComponent> Email;
    // Despite its name this is a component, not a bool; the flag is uploadedPic inside it.
    Ptr<PictureProfileComponent> HasUploadedPic;
    Ptr<GeneralProfileComponent> DateBirth;
    Ptr<GeneralProfileComponent> GenderType;
    Ptr<GeneralProfileComponent> Name;
    Ptr<GeneralProfileComponent> FavoriteCompetitor;
    Ptr<GeneralProfileComponent> OlderThan18;
    Ptr<GeneralProfileComponent> FavoriteTournament;
    Ptr<GeneralProfileComponent> Password;
};
VORNAK_JSON(ProfileFormResponse, void, Cellphone, Email, HasUploadedPic, DateBirth, GenderType,
            Name, FavoriteCompetitor, OlderThan18, FavoriteTournament, Password);

// Covers the same ten fields as ProfileFormResponse, as plain texts. A field added to one usually
// belongs in the other, and in both macro lists.
struct ProfileResponseStatus {
    // Starts false, so a freshly built status does not count as valid.
    bool allFieldsValid = false;
    Text Cellphone;
    Text Email;
    Text Password;
    Text DateBirth;
    Text GenderType;
    Text Name;
    Text FavoriteCompetitor;
    Text OlderThan18;
    Text FavoriteTournament;
    Text HasUploadedPic;
};
VORNAK_JSON(ProfileResponseStatus, void, allFieldsValid, Cellphone, Email, Password, DateBirth,
            GenderType, Name, FavoriteCompetitor, OlderThan18, FavoriteTournament, HasUploadedPic);

struct ProfileResponse {
    // Either part may be null, and so may the components inside this one; test both levels before
    // calling WasComponentUpdated.
    Ptr<ProfileFormResponse> editOperationResult;
    Ptr<ProfileResponseStatus> fieldStatus;
};
VORNAK_JSON(ProfileResponse, void, editOperationResult, fieldStatus);

}  // namespace Models::Profile
