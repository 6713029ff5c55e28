#pragma once

#include "presentation/utils/styles/app_icons.h"
#include "presentation/utils/styles/om_color.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

namespace ui {

class OmAppIcon;
class OmLabel;

// A tappable row of an icon (or a leading component) and a label; without a callback both turn inactive.
class OmTextIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmTextIconButton(std::optional<QString> label, std::optional<AppIcons> icon, Callback onPressed,
        QWidget* leading = nullptr, std::optional<OmTextExtension> textStyle = std::nullopt,
        QWidget* parent = nullptr);

    OmAppIcon* iconWidget() const { return m_icon; }
    OmLabel* labelWidget() const { return m_label; }
    bool hasGapBeforeLabel() const { return m_gapBeforeLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Callback m_onPressed;
    OmAppIcon* m_icon = nullptr;
    OmLabel* m_label = nullptr;
    bool m_gapBeforeLabel = false;
};

} // namespace ui
