#pragma once
// A one-button popup that blocks everything below it until its button is
// tapped. Its texts and picture come from term keys (a key that is no term,
// such as a picture address, is used as it is). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/images/ImageLoader.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vornak {

class SinglePopupBlockManager : public Singleton<SinglePopupBlockManager> {
public:
    // Scene references. CenterLogo's node carries the Image the logo shows on.
    engine::Ref<engine::ui::Group> PopupMain;
    engine::Ref<engine::ui::Text> CenterDescriptionText, PopupButtonText;
    engine::Ref<engine::ui::Button> PopupButton;
    engine::Ref<ImageLoader> CenterLogo;
    std::shared_ptr<engine::Sprite> defaultLogo;
    std::string logoUrl;

    // Shows the popup; a tap runs each listener in order, then hides it and
    // plays the click.
    void Initialize(std::string centerDescriptionKey, std::string buttonTextKey,
                    std::string logoUrlKey,
                    std::vector<std::function<void()>> onClickListeners = {});
    // Opaque and blocking input, or transparent and letting it through.
    void SetPopupStatus(bool showPopup);
    void ClearInformation();
    void OnInit() { ClearInformation(); }

    void SetContentInformation();
    void SetVornakLogo();
    void HidePopupListener() { SetPopupStatus(false); }

    bool IsShown() const { return shown_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
    void OnStarted() override;

private:
    std::string _centerDescriptionKey, _popupButtonKey, _imageUrlKey;
    bool shown_ = false;
};

}  // namespace Vornak
