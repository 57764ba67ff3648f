#pragma once
// The phone's acceleration in g. The frame loop calls Step() once per fixed
// step, before OnFixedStep; readers get that step's value from Current().
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Acceleration {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Acceleration&) const = default;
};

class Accelerometer {
public:
    // A phone lying still, face up.
    static constexpr Acceleration kRest{0, 0, -1};

    virtual ~Accelerometer() = default;
    virtual bool IsAvailable() const { return true; }
    void Step() { current_ = Next(); }
    Acceleration Current() const { return current_; }

protected:
    virtual Acceleration Next() = 0;

private:
    Acceleration current_ = kRest;
};

// The desktop's: still, or a shake while the player holds its key: about
// ±2 g on x, the sign alternating each fixed step.
class SimulatedAccelerometer : public Accelerometer {
public:
    void SetShaking(bool shaking) { shaking_ = shaking; }
    bool IsShaking() const { return shaking_; }

protected:
    Acceleration Next() override;

private:
    bool shaking_ = false;
    bool positive_ = true;
};

// Plays given values, one per fixed step, then rests. Tests script it; the
// desktop replays a recorded file with it.
class ScriptedAccelerometer : public Accelerometer {
public:
    ScriptedAccelerometer() = default;
    explicit ScriptedAccelerometer(std::vector<Acceleration> values) : values_(std::move(values)) {}

    // The recording format: one "x y z" line per fixed step; blank lines and
    // lines starting with "#" are skipped.
    static std::optional<std::vector<Acceleration>> Parse(std::string_view text,
                                                          std::string* error = nullptr);
    // Null, with a log line, when the file is missing or malformed.
    static std::unique_ptr<ScriptedAccelerometer> FromFile(const std::filesystem::path& file);

    void Append(const std::vector<Acceleration>& values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    void SetAvailable(bool available) { available_ = available; }
    bool IsAvailable() const override { return available_; }
    bool Finished() const { return next_ >= values_.size(); }
    // Fixed steps taken so far.
    std::size_t Steps() const { return steps_; }

protected:
    Acceleration Next() override;

private:
    std::vector<Acceleration> values_;
    std::size_t next_ = 0;
    std::size_t steps_ = 0;
    bool available_ = true;
};

}  // namespace engine
