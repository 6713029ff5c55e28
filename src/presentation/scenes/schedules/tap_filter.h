#pragma once

#include <QObject>

#include <functional>

namespace ui {

// Turns a click on a read-only field into a tap on it.
class TapFilter : public QObject
{
public:
    TapFilter(QObject* watched, std::function<void()> onTap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace ui
