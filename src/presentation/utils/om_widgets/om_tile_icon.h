#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>
#include <optional>

namespace ui {

class OmTheme;

enum class OmTileIconStyle { inverted };

// The 41 x 41 type marker at the left of device rows and tiles: an icon, or the first two characters of
// a text, on a square that turns green when selected.
class OmTileIcon : public QWidget
{
    Q_OBJECT
public:
    OmTileIcon(std::optional<AppIcons> icon, const QString& text, bool isSelected,
        OmTileIconStyle style = OmTileIconStyle::inverted, QWidget* parent = nullptr);

    static constexpr int side = 41;

    QColor backgroundColor() const;
    QColor foregroundColor() const;
    QString shownText() const { return m_text; }

    static QColor styleBackground(OmTileIconStyle style, const OmTheme& theme);
    static QColor styleForeground(OmTileIconStyle style, const OmTheme& theme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<AppIcons> m_icon;
    QString m_text;
    bool m_selected;
    OmTileIconStyle m_style;
};

} // namespace ui
