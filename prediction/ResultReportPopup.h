#pragma once
// What the two real-result popups share: who is a verifier, which goal plays
// which role, the double-entry verdict, the report's record, and the popup's
// common views and flow (opening, the swap for the confirm entry, closing, the
// conflict popup and the send with its reply). The popups add their own
// pickers. Main thread only; a report's reply is handled on the main thread
// through the dispatcher, and nothing takes input while it is awaited.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/Entry.h"
#include "engine/Dispatcher.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/media/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

namespace ResultReport {

using Entities::Entries::EventEntry;

// The dashboard lets its player check results of the event's tournament.
bool IsVerifier(const Entities::Dashboard* dashboard, const EventEntry& eve);
// "decision" in any case.
bool IsDecision(const std::string& value);

// Indexes into the event's Goals: the first main goal, then the option goals
// that are not main, in goal order (two at most).
struct GoalRoles {
    std::optional<std::size_t> main;
    std::vector<std::size_t> options;
};
GoalRoles FindGoalRoles(const EventEntry& eve);
// The _id of the event's contender at `side` (0 or 1); "" when it has none.
std::string CompetitorIdAt(const EventEntry& eve, std::size_t side);

// One entry of the winner popup: the winner's id ("" for the draw) and the
// value of each option goal, in the order of GoalRoles::options (whatever
// picker showed it).
struct WinnerEntry {
    std::string winnerId;
    std::array<std::string, 2> options;
};
struct Verdict {
    bool agree = false;
    const char* logLine = "";
};
// A verifier's two entries. The options count whenever the event has option
// goals, unless both entries are the draw.
Verdict CompareWinnerEntries(const WinnerEntry& first, const WinnerEntry& confirm, bool hasOptions);

// The report's record: the dashboard's and the event's ids, the player's push
// id (only when not empty) and name, and the answers as given.
std::shared_ptr<Entities::Answers::PlayerAnswers> NewReport(
    const Entities::Dashboard* dashboard, const EventEntry& eve,
    std::vector<std::shared_ptr<Entities::Abstraction::Answer>> answers);

}  // namespace ResultReport

class ResultReportPopup {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using Callback = engine::Event<>;

    // Set by the card before each opening; raised after a successful report.
    Callback DisableMainButton{"ResultReport.DisableMainButton"};
    Callback SetEventAsAnswered{"ResultReport.SetEventAsAnswered"};

    EventPtr currentEvent;
    TexturePtr currentLeftImage, currentRightImage;
    bool isVerifier = false, isConfirmingResult = false;

    // ---- set in the scene
    engine::Ref<engine::ui::Rect> popupTransform;
    engine::Ref<engine::ui::Group> popupGroup;
    engine::Ref<engine::ui::Button> sendButton;
    engine::Ref<engine::ui::Text> sendButtonText, instructionText;
    engine::Ref<engine::ui::Text> leftNameText, rightNameText;
    engine::Ref<engine::ui::Image> leftPicture, rightPicture;
    // The pictures' squares, sized by the pick.
    engine::Ref<engine::ui::Rect> leftPictureRect, rightPictureRect;
    engine::Ref<engine::Node> loadingRing;

    static constexpr float kClosedScale = 0.6f;
    static constexpr double kOpenSeconds = 0.3, kCloseSeconds = 0.2;

    virtual ~ResultReportPopup();
    // A report has been sent and its reply not handled yet.
    bool ReportInFlight() const { return inFlight_; }

protected:
    // The popup's own node (shown and hidden here).
    virtual engine::Node& PopupNode() = 0;
    // Called by the popups' component hooks.
    void AttachDispatcher(engine::Dispatcher& dispatcher);
    void DetachDispatcher();

    // Shows the popup for this event and the two pictures; the verifier test.
    void BeginOpening(EventPtr eve, TexturePtr leftImage, TexturePtr rightImage);
    // Names and pictures, the sides exchanged for the confirm entry.
    void ShowSides(bool swapped);
    // The confirm entry: fade out, then `rebuild` with the sides swapped, fade in.
    void CloseSwapAndOpen(std::function<void()> rebuild);
    // Clears the opening's state and fades out; `hidden` runs at the end.
    void BeginClosing(std::function<void()> hidden);
    void SetSendInteractable(bool interactable);
    // The conflict popup; its OK runs `close`.
    void ShowConflict(std::function<void()> close);
    // Sends the report unless one is in flight or the device is offline; on
    // success raises the card's callbacks and runs `close`.
    void SendReport(std::shared_ptr<Entities::Answers::PlayerAnswers> report,
                    std::function<void()> close);

private:
    struct ReplyBox {
        std::mutex mutex;
        engine::Dispatcher* dispatcher = nullptr;
    };
    void HandleReply(const std::string& error, const std::string& reply,
                     const std::function<void()>& close);
    void SetInputBlocked(bool blocked);

    std::shared_ptr<ReplyBox> box_ = std::make_shared<ReplyBox>();
    bool inFlight_ = false;
    bool sendWasInteractable_ = false;
};

}  // namespace Vornak
