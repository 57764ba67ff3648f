/*
 * Turns an entry kind into a fixed text through a switch, and any value the switch does not list
 * into its decimal number.
 */
#include "feed/EntryTypeName.h"

namespace Vornak {

std::string EntryTypeName(Entities::Enums::EntryType type) {
    using Entities::Enums::EntryType;
    switch (type) {
        case EntryType::Event:
            return "Event";
        case EntryType::Highlight:
            return "Highlight";
        case EntryType::Prize:
            return "Prize";
        case EntryType::Question:
            return "Question";
        case EntryType::Shake:
            return "Shake";
        case EntryType::Envelope:
            return "Envelope";
        case EntryType::Quiz:
            return "Quiz";
        case EntryType::ShakeEnvelope:
            return "ShakeEnvelope";
        case EntryType::Campaign:
            return "Campaign";
    }
    // Reached by a value without a case above: 42, if unlisted, gives "42".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Vornak
