#pragma once
// Asks a guest whose age range is still Empty whether they are 13 to 17 or 18
// or older, and saves the answer with the threaded profile update. Submit
// stays off until an option is chosen. The update sends a copy of the held
// player without its password and session token (the request still carries
// the token); only an accepted answer is stored under "olderThan18", and then
// the popup closes and the guide's first welcome is queued. Single scene
// instance; the reply is handled on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Player.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "prediction/ReplyBox.h"

namespace Vornak {

namespace AgePopup::Structs {
struct AgeSelectionOption {
    int Index = 0;                                     // 1 or 2: the range the option stands for
    engine::Ref<engine::ui::Rect> SelectionTransform;  // the check mark
    engine::Ref<engine::ui::Graphic> SelectionImage;
};
}  // namespace AgePopup::Structs

class AgePopupHandler : public Singleton<AgePopupHandler> {
public:
    using Send = std::function<void(std::shared_ptr<Entities::Player> body, std::string token,
                                    std::function<void(std::string error)> done)>;

    static constexpr const char* kOlderThan18Key = "olderThan18";
    static constexpr double kFade = 0.5;
    static constexpr double kChoice = 0.2;

    engine::Ref<engine::ui::Group> _ageCanvas;  // its own node's when the scene sets none
    engine::Ref<engine::Node> ContentArea;
    engine::Ref<engine::ui::Button> SubmitAgeButton;
    engine::Ref<engine::ui::Graphic> SubmitAgeButtonText;
    engine::ui::Color grayInternalCheckedColor = engine::ui::Color::White();
    engine::ui::Color darkBlueInternalUnchekedColor = engine::ui::Color::White();
    std::vector<AgePopup::Structs::AgeSelectionOption> AgeSelections;

    void ShowPopup();
    void HidePopup(std::function<void()> onFinish);
    void SetAge(int value);
    void SendAgeInfo();

    bool IsPopupActive() const { return _isPopupActive; }
    int SelectedAge() const { return _selectedAge; }
    bool Sending() const { return sending_; }

    // The update the popup sends (the threaded profile update until replaced);
    // `done` may run on any thread. Null restores the default.
    static void SetSender(Send send);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::ui::Group* Canvas();
    void OnReply(const std::string& error, int age);

    bool _isPopupActive = false;
    bool showing_ = false;
    bool sending_ = false;
    int _selectedAge = -1;
    std::shared_ptr<ReplyBox> replies_;
};

}  // namespace Vornak
