#pragma once
// The options a question offers.
#include "backend/entities/Competitor.h"
#include "backend/entities/Enums.h"

namespace Vornak::Entities::Abstraction {

// The base of the target family, chosen by TargetType.
struct Target {
    VORNAK_JSON_FAMILY_ROOT(Target);
    virtual ~Target() = default;
    Enums::TargetType TargetType = Enums::TargetType::Text;

protected:
    Target() = default;
    Target(const Target&) = default;
    Target& operator=(const Target&) = default;
};
VORNAK_JSON(Target, void, TargetType);
VORNAK_JSON_FAMILY(Target);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Targets {

struct TextTarget : Abstraction::Target {
    TextTarget() { TargetType = Enums::TargetType::Text; }
    Text ImageUrl;
    Text Identifier;  // sent back as TargetIdentifier; an option's index in vote shakes
    PrefixedKey<KeyPrefixes::TextTargetName> NameKey;
};
VORNAK_JSON(TextTarget, Abstraction::Target, ImageUrl, Identifier, NameKey);

struct CompetitorTarget : Abstraction::Target {
    CompetitorTarget() { TargetType = Enums::TargetType::Competitor; }
    Ptr<Entities::Competitor> Competitor;
};
VORNAK_JSON(CompetitorTarget, Abstraction::Target, Competitor);

}  // namespace Vornak::Entities::Targets
