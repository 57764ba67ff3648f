#pragma once
// The profile edit form. So far only what a hand-over needs of it: the mark
// that its form record must be rebuilt from the held player.
#include "backend/support/Singleton.h"

namespace Vornak {

class ProfileFormHandler : public Singleton<ProfileFormHandler> {
public:
    void ResetProfileForm() { isPackageCreated_ = false; }
    bool IsPackageCreated() const { return isPackageCreated_; }

private:
    bool isPackageCreated_ = false;
};

}  // namespace Vornak
