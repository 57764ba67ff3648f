#pragma once
// What every feature asks of parts of the app that live above it: the game
// manager, the guide and the ticker. Features call these faces; the scene
// that holds the owners points each face at its owner. Until an owner exists
// (or while its scene is gone) a stand-in answers and says so in the log.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace Vornak {

// The guide's content model and the ticker's messages come with their owners.
class ConciergeContent;
class ConciergeSpeech;
class TickerMessage;

class GameFace {
public:
    virtual ~GameFace() = default;
    // Restarts the dashboard loop, for actions that changed the dashboard.
    virtual void RestartCountdown() = 0;
    virtual bool isOnline() const = 0;
    // Queues a guide message; shakeId names the shake it belongs to, or "".
    virtual void CreateConciergeMessage(std::shared_ptr<ConciergeContent> content,
                                        std::string shakeId) = 0;
};

class GuideFace {
public:
    virtual ~GuideFace() = default;
    virtual void ShowSpeech(std::shared_ptr<ConciergeSpeech> speech) = 0;
};

class TickerFace {
public:
    virtual ~TickerFace() = default;
    virtual void Enqueue(std::shared_ptr<TickerMessage> message) = 0;
};

struct Faces {
    // Each gives its owner, or null when there is none now.
    std::function<GameFace*()> game;
    std::function<GuideFace*()> guide;
    std::function<TickerFace*()> ticker;

    // The owner, or the stand-in.
    static GameFace& Game();
    static GuideFace& Guide();
    static TickerFace& Ticker();
};

}  // namespace Vornak
