#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>
#include <optional>

namespace ui {

// A small disc in the error colour (16 px across) with a short label or a white icon; it takes no clicks.
class OmBadge : public QWidget
{
    Q_OBJECT
public:
    explicit OmBadge(
        const QString& label, std::optional<AppIcons> icon = std::nullopt, QWidget* parent = nullptr);

    QString label() const { return m_label; }

    // Places `badge` over the top-right corner of `anchor`, inside their common parent.
    static void pinToTopRight(OmBadge* badge, QWidget* anchor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    std::optional<AppIcons> m_icon;
};

} // namespace ui
