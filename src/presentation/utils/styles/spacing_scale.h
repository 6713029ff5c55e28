#pragma once

#include <functional>
#include <optional>

namespace ui {

// What the root wrapper recorded at its last layout.
struct RecordedDeviceClass
{
    bool isPhone = false;
    bool isLandscape = false;
};

// The spacing factor and the wrap padding: each taken from the recorded device class at its first read
// and fixed from then on. A read before anything was recorded gives the desktop value without fixing it,
// so that the first real read still decides.
class SpacingScale
{
public:
    using Source = std::function<std::optional<RecordedDeviceClass>()>;

    explicit SpacingScale(Source source);

    double scale();
    double wrapPadding();

    // The instance behind `Insets` and `Sizes`, fed by `OmResponsiveWidget`.
    static SpacingScale& global();

private:
    Source m_source;
    std::optional<double> m_scale;
    std::optional<double> m_wrapPadding;
};

} // namespace ui
