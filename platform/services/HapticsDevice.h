#pragma once
// The device's vibration: an SDL haptic device or a game controller's rumble where one is
// plugged in; otherwise every request is only recorded (headless runs, desktops without one).
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct HapticPulse {
    float intensity = 0.5f;  // 0..1
    int durationMs = 30;
};

class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    virtual bool IsSupported() const = 0;
    virtual void Play(const HapticPulse& pulse) = 0;
    virtual void Stop() = 0;
};

// Keeps what was asked: "play:<intensity>:<ms>" and "stop".
class RecordingHapticsDevice : public IHapticsDevice {
public:
    explicit RecordingHapticsDevice(bool supported = false) : _supported(supported) {}
    bool IsSupported() const override { return _supported; }
    void Play(const HapticPulse& pulse) override;
    void Stop() override { _log.push_back("stop"); }
    const std::vector<std::string>& Log() const { return _log; }

private:
    bool _supported;
    std::vector<std::string> _log;
};

// Opens the first haptic device, else the first game controller that can rumble; records the
// requests when neither is there.
class SdlHapticsDevice : public IHapticsDevice {
public:
    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    bool IsSupported() const override;
    void Play(const HapticPulse& pulse) override;
    void Stop() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    RecordingHapticsDevice _fallback;
};

class Haptics {
public:
    // None goes back to a recording device that reports no support.
    static void SetDevice(std::shared_ptr<IHapticsDevice> device);
    static IHapticsDevice& Device();
};

}  // namespace Platform
