#pragma once
// The runtime permission to use the camera. Main thread.
#include <functional>

namespace engine {

class CameraPermission {
public:
    virtual ~CameraPermission() = default;
    virtual bool IsGranted() const = 0;
    // Asks the user; `onResult` gets the answer, possibly later.
    virtual void Request(std::function<void(bool granted)> onResult) = 0;
};

// Granted on the desktop; tests can refuse it, or grant it only when asked.
class StandInCameraPermission : public CameraPermission {
public:
    bool IsGranted() const override { return granted_; }
    void Request(std::function<void(bool granted)> onResult) override {
        ++requests_;
        if (grantOnRequest_) granted_ = true;
        if (onResult) onResult(granted_);
    }
    void SetGranted(bool granted) { granted_ = granted; }
    void SetGrantOnRequest(bool grant) { grantOnRequest_ = grant; }
    int Requests() const { return requests_; }

private:
    bool granted_ = true;
    bool grantOnRequest_ = false;
    int requests_ = 0;
};

}  // namespace engine
