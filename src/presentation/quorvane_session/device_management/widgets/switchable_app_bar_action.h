#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

// An app bar action that turns usable and unusable with the page's state; an unusable one is drawn as
// inactive and takes no presses. The button is made again only when that changes.
class SwitchableAppBarAction : public QWidget
{
    Q_OBJECT
public:
    SwitchableAppBarAction(
        const QString& label, AppIcons icon, std::function<void()> onPressed, QWidget* parent = nullptr);

    void setUsable(bool usable);
    bool isUsable() const { return m_usable.value_or(false); }
    QWidget* button() const { return m_button; }

private:
    QString m_label;
    AppIcons m_icon;
    std::function<void()> m_onPressed;
    std::optional<bool> m_usable;
    QWidget* m_button = nullptr;
};

} // namespace ui
