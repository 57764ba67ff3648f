/*
 * Maps system languages to names and locale strings to languages, and holds the one Device the
 * process uses. Both lookups scan a constant table and fall back to Unknown when nothing matches.
 * Current creates a DeviceDesktop when it finds none installed, and SetCurrent replaces the
 * device; both take the same mutex, so they may be called from different threads.
 */
#include "engine/Device.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/DeviceDesktop.h"

namespace engine {
namespace {

using L = SystemLanguage;

// A language added to the enum needs a row here too, or ToString gives "Unknown" for it.
constexpr std::pair<L, std::string_view> kNames[] = {
    {L::Unknown, "Unknown"},
    {L::Afrikaans, "Afrikaans"},
    {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},
    {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Hindi, "Hindi"},
    {L::Hungarian, "Hungarian"},
    {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},
    {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},
    {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
};

// ISO 639 codes as locales name them.
constexpr std::pair<std::string_view, L> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
    {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
    {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
    {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
    {"iw", L::Hebrew},        {"hi", L::Hindi},         {"hu", L::Hungarian},
    {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},
    {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},
    {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"no", L::Norwegian},
    {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},
    {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
    {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
    {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

std::mutex g_mutex;
std::shared_ptr<Device> g_current;

}  // namespace

std::string_view ToString(SystemLanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    return "Unknown";
}

// Takes the lower-cased part before the first '_', '-', '.' or '@': "pt_BR.UTF-8" is cut to "pt"
// and gives Portuguese, while "C" becomes "c", matches no row and gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // The whole code must match, so "fil" is not taken for "fi". Several codes may share a
    // language: "no", "nb" and "nn" all give Norwegian.
    for (const auto& [iso, value] : kCodes)
        if (iso == code) return value;
    return L::Unknown;
}

std::shared_ptr<Device> Device::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_current) g_current = std::make_shared<DeviceDesktop>();
    // The caller gets a share of its own, so the device stays valid for it even after SetCurrent
    // installs another.
    return g_current;
}

// Passing null makes the next Current create a fresh DeviceDesktop. The old device may be
// destroyed under the lock here, so its destructor must not call Current.
void Device::SetCurrent(std::shared_ptr<Device> device) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(device);
}

}  // namespace engine
