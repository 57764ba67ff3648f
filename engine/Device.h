#pragma once
// What the app asks of the device it runs on: its model, an identifier made
// once and kept, and the language of the system. Chosen at start-up: the
// desktop implementation by default, a fake in tests.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese
};

// "Portuguese", "English", ..., "Unknown".
std::string_view ToString(SystemLanguage language);
// From a POSIX locale name such as "pt_BR.UTF-8" or "en"; "C", "POSIX" and
// unlisted languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Device {
public:
    virtual ~Device() = default;
    virtual std::string Model() const = 0;
    // Stable across runs; never empty.
    virtual std::string UniqueId() const = 0;
    virtual SystemLanguage Language() const = 0;

    // The process-wide device; a DeviceDesktop until one is installed.
    static std::shared_ptr<Device> Current();
    static void SetCurrent(std::shared_ptr<Device> device);
};

}  // namespace engine
