#pragma once
// Until the podium's result body is in the app: the result card's podium
// module keeps what the card hands it and says once that the podium result
// cannot be shown yet. It opens and closes with the card (the base's flag).
// Main thread only.
#include <string>
#include <utility>

#include "backend/entities/Answer.h"
#include "engine/Log.h"
#include "prediction/Module.h"

namespace Vornak {

class CompetitorNotificationController : public Module {
public:
    // The winner ids of the real podium answer, first place first.
    Json::List<Json::Text> winners;
    int executes = 0;

    void SetWinners(Json::List<Json::Text> podiumWinners) { winners = std::move(podiumWinners); }
    void Init(EntryPtr entry) override {
        Module::Init(std::move(entry));
        engine::Log::Warning("The podium result of {} is not in the app yet; its card shows none.",
                             Entry && Entry->_id ? *Entry->_id : std::string("?"));
    }
    void Execute(float time) override {
        ++executes;
        Module::Execute(time);
    }
};

}  // namespace Vornak
