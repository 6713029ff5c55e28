#pragma once

#include "presentation/quorvane_session/root_page/menubar_configuration.h"
#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

#include <functional>

namespace ui {

class OmAppIcon;
class OmLabel;

// One entry of the menu bar: icon and title under (bottom forms) or beside (left form) the line that marks
// the selected tile, optionally with a badge at its top right. A tap, or Enter or Space while it has the
// keyboard, hands the tile's index to the callback; Tab walks the tiles.
class MenubarTile : public QWidget
{
    Q_OBJECT
public:
    MenubarTile(const QString& title, MenubarPageId page, AppIcons icon, std::function<void(int)> onTap,
        QWidget* parent = nullptr);

    MenubarPageId page() const { return m_page; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setOrientation(MenubarOrientation orientation);
    // An empty text hides the badge.
    void setBadge(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void placeContent();
    void tap();
    QColor contentColor() const;

    MenubarPageId m_page;
    std::function<void(int)> m_onTap;
    bool m_selected = false;
    // The ring marks a focus the keyboard brought; the one the shell hands over at the login shows none.
    bool m_focusFromKeys = false;
    MenubarOrientation m_orientation = MenubarOrientation::bottom;
    OmAppIcon* m_icon;
    OmLabel* m_title;
    OmLabel* m_badge;
};

} // namespace ui
