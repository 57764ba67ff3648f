/*
 * Holds a model, an identifier and a language in memory and hands out copies of them. One mutex
 * covers getters and setters, so a test may change an answer while other threads read it. Unlike
 * DeviceDesktop's, the identifier can change between calls and is not checked for form.
 */
#pragma once
// A device whose answers a test sets.
#include <mutex>

#include "engine/Device.h"

namespace engine {

class DeviceFake final : public Device {
public:
    DeviceFake(std::string model = "TestDevice", std::string id = "test-device-id",
               SystemLanguage language = SystemLanguage::English)
        : model_(std::move(model)), id_(std::move(id)), language_(language) {}

    std::string Model() const override {
        std::lock_guard l(m_);
        return model_;
    }
    std::string UniqueId() const override {
        std::lock_guard l(m_);
        return id_;
    }
    SystemLanguage Language() const override {
        std::lock_guard l(m_);
        return language_;
    }

    void SetModel(std::string model) {
        std::lock_guard l(m_);
        model_ = std::move(model);
    }
    void SetUniqueId(std::string id) {
        std::lock_guard l(m_);
        id_ = std::move(id);
    }
    void SetLanguage(SystemLanguage language) {
        std::lock_guard l(m_);
        language_ = language;
    }

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex m_;
    std::string model_;
    std::string id_;
    SystemLanguage language_;
};

}  // namespace engine
