#pragma once

#include <QWidget>
#include <functional>

namespace ui {

class OmShimmer;

// The on/off switch in the success colour inside the busy wrapper. It shows `value` as its owner sets it
// and reports a flip through `onChanged`; without a callback it cannot be flipped.
class OmToggleSwitch : public QWidget
{
    Q_OBJECT
public:
    OmToggleSwitch(
        bool value, bool isLoading, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setLoading(bool loading);
    bool isLoading() const;
    OmShimmer* shimmer() const { return m_shimmer; }
    // The part that takes clicks and keys.
    QWidget* control() const { return m_control; }

private:
    class Control;
    void flip();

    bool m_value;
    std::function<void(bool)> m_onChanged;
    QWidget* m_control;
    OmShimmer* m_shimmer;
};

} // namespace ui
