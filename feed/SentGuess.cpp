/*
 * Puts a deep copy of the sent answers into the matching event of each dashboard in memory, then
 * serializes the held one into the preferences. The memory is written first, because the stored
 * text is made from the held dashboard.
 */
#include "feed/SentGuess.h"

#include "backend/entities/Dashboard.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "feed/RecordCopy.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"

namespace Vornak {

namespace {

using Entities::Answers::PlayerAnswers;
using Entities::Entries::EventEntry;

constexpr const char* kSerializedDashboardKey = "serializedDashboard";

void WriteGuessInto(Entities::Dashboard& dashboard, const std::shared_ptr<PlayerAnswers>& sent) {
    if (!dashboard.Entries || !sent->EventId) return;
    for (const auto& entry : *dashboard.Entries) {
        auto* event = dynamic_cast<EventEntry*>(entry.get());
        if (!event || event->_id != sent->EventId) continue;
        // Each dashboard gets its own copy, so a later change to one does not show in the other.
        auto copy = DeepCopy(sent);
        // Slot 0 is the player's current answer: it is replaced, and later slots stay.
        if (event->PlayersAnswers && !event->PlayersAnswers->empty())
            (*event->PlayersAnswers)[0] = copy;
        else
            event->PlayersAnswers = std::vector<Json::Ptr<PlayerAnswers>>{copy};
        return;
    }
}

}  // namespace

void KeepSentGuess(const std::shared_ptr<PlayerAnswers>& sent) {
    if (!sent) return;
    auto held = Faces::Game().HeldDashboard();
    if (held) WriteGuessInto(*held, sent);
    auto current = DashboardManager::CurrentDashboard();
    // When both are the same object, one write is enough.
    if (current && current != held) WriteGuessInto(*current, sent);
    if (!held) {
        engine::Log::Warning("No session's dashboard: the guess on " + sent->EventId.value_or("") +
                             " is not kept on the device.");
        return;
    }
    if (auto prefs = engine::Preferences::Current())
        prefs->SetString(kSerializedDashboardKey, Entities::SerializeDashboardForStorage(*held));
}

}  // namespace Vornak
