#pragma once
// Teams, athletes and their sports.
#include <string>

#include "backend/entities/Constants.h"

namespace Vornak::Entities {

struct Sport : MongoDB::Shared {
    // The raw name key. It is public and travels beside NameKey; whichever of
    // the two comes later in an object sets it.
    Text _nameKey;
    Text IconUrl;

    std::string NameKey() const { return PrefixedKeyText(KeyPrefixes::SportName, _nameKey); }
    void SetNameKey(Text key) { _nameKey = std::move(key); }
};
VORNAK_JSON_MEMBERS(Sport, MongoDB::Shared, VORNAK_JSON_FIELD(Sport, _nameKey),
                    (Json::Property<&Sport::NameKey, &Sport::SetNameKey>{"NameKey"}),
                    VORNAK_JSON_FIELD(Sport, IconUrl));

// A team or an athlete.
struct Competitor : MongoDB::Shared {
    bool IsAthelete = false;
    Ptr<Competitor> Team;
    List<Ptr<Competitor>> Athletes;
    Text Name;
    Text Alias;
    Text FlagUrl;
    Text IconUrl;
    Ptr<Entities::Sport> Sport;
    Text Color;  // an HTML colour text

    // Competitors are the same when their ids are (two absent ids included).
    bool Equals(const Competitor& other) const { return _id == other._id; }
};
VORNAK_JSON(Competitor, MongoDB::Shared, IsAthelete, Team, Athletes, Name, Alias, FlagUrl, IconUrl,
            Sport, Color);

}  // namespace Vornak::Entities
