#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace ui {

class OmTheme;

enum class CheckBoxState { checked, unchecked, mixed };

enum class CheckBoxShape { rectangle, circle };

// A check box mark: a 30-px rounded square or a 25-px circle whose colours animate over 500 ms between
// the looks of unchecked, mixed and checked. Without an icon the check is a drawn tick.
class OmCheckBoxView : public QWidget
{
    Q_OBJECT
public:
    OmCheckBoxView(CheckBoxState state, CheckBoxShape shape = CheckBoxShape::rectangle,
        std::optional<AppIcons> icon = std::nullopt, QWidget* parent = nullptr);

    CheckBoxState state() const { return m_state; }
    void setState(CheckBoxState state);

    struct Look
    {
        QColor background;
        QColor iconColor;
        QColor borderColor;
    };
    static Look lookOf(CheckBoxState state, CheckBoxShape shape, const OmTheme& theme);
    // The colours being drawn now (between two looks while animating).
    Look currentLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CheckBoxState m_state;
    CheckBoxShape m_shape;
    std::optional<AppIcons> m_icon;
    std::optional<CheckBoxState> m_previous;
    QVariantAnimation* m_animation;
};

} // namespace ui
