#pragma once
// Chooses the drawing scale of a window's frame. The frame is drawn in software, so a HiDPI
// window at its full density can cost more than a frame's time: the scale is capped (kMaxScale),
// and lowered in steps while the measured draw time stays over budget; it climbs back only when
// the next step up is expected to fit (cost grows with the pixel count), so it does not swing.
namespace Platform {

class DrawScaleGovernor {
public:
    // Measured (bench/RenderBench, world and UI): 2x costs about 2.9 times 1x, 1.5x about 1.7.
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kMinScale = 1.0f;  // never below the logical screen
    static constexpr float kStep = 0.25f;
    static constexpr int kWindow = 30;  // frames averaged before a change

    explicit DrawScaleGovernor(double budgetMs = 12.0) : _budgetMs(budgetMs) {}

    // The scale to draw at for a window of this density (device pixels per logical pixel).
    float ScaleFor(float density) const;
    // The time a frame drawn at ScaleFor(density) took.
    void Report(float density, double drawMs);
    float cap() const { return _cap; }

private:
    double _budgetMs;
    float _cap = kMaxScale;
    double _sum = 0;
    int _count = 0;
};

}  // namespace Platform
