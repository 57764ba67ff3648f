#pragma once
// Per-record localized texts.
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

// One localized field of a record. T is the value type (Text for texts).
template <class T>
struct Translation {
    Text FieldName;       // the record member it translates ("NameKey", "TermsKey"...)
    T Identifier{};       // the back end's identifier of the text
    Map<T> Translations;  // language name (as stored under "language") -> text
};

template <class T>
struct TranslationsBundle {
    List<Ptr<Translation<T>>> Translations;
    int Version = 0;
};

template <class T>
constexpr auto JsonMembers(Json::Tag<Translation<T>>) {
    return Json::Describe<void>(
        VORNAK_JSON_FIELDS(Translation<T>, FieldName, Identifier, Translations));
}
template <class T>
const Json::RecordInfo& JsonRecord(Json::Tag<Translation<T>>) {
    return Json::RecordInfoOf<Translation<T>>();
}

template <class T>
constexpr auto JsonMembers(Json::Tag<TranslationsBundle<T>>) {
    return Json::Describe<void>(VORNAK_JSON_FIELDS(TranslationsBundle<T>, Translations, Version));
}
template <class T>
const Json::RecordInfo& JsonRecord(Json::Tag<TranslationsBundle<T>>) {
    return Json::RecordInfoOf<TranslationsBundle<T>>();
}

}  // namespace Vornak::Entities
