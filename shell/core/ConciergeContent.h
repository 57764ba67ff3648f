#pragma once
// The guide's content records: what a caller builds and hands to the guide,
// which only reads them. A record may be shown once or kept and shown again.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vornak {

class GuideFace;

enum class ConciergeContentType { Speech = 0, Options = 1, YesNoQuestion = 2 };

enum class ConciergeButton {
    Close = 0,
    ShowMore = 1,
    Next = 2,
    Cancel = 3,
    Previous = 4,
    Yes = 5,
    No = 6
};

// A guide callback receives the guide that runs it.
using ConciergeAction = std::function<void(GuideFace&)>;

class ConciergeContent {
public:
    virtual ~ConciergeContent() = default;

    // Set by the record's own constructor.
    Vornak::ConciergeContentType ConciergeContentType;
    // In the order the caller gave them.
    std::vector<ConciergeButton> EnabledButtons;

protected:
    ConciergeContent(Vornak::ConciergeContentType type, std::vector<ConciergeButton> enabledButtons)
        : ConciergeContentType(type), EnabledButtons(std::move(enabledButtons)) {}
};

class ConciergeSpeech : public ConciergeContent {
public:
    explicit ConciergeSpeech(std::vector<ConciergeButton> enabledButtons)
        : ConciergeContent(ConciergeContentType::Speech, std::move(enabledButtons)) {}

    // The final text, already translated.
    std::string Speech;
    ConciergeAction OnNextClick;
};

}  // namespace Vornak
