#pragma once

#include <QWidget>

namespace ui {

class OmTab;
class OmTabBar;

// The tab bar of every page with tabs: at most 650 wide and 50 high, centred over a 1-pixel line in the
// secondary header colour across the whole width. Choosing a tab takes the keyboard focus away from where it
// was.
class CenteredTabBar : public QWidget
{
    Q_OBJECT
public:
    explicit CenteredTabBar(const QList<OmTab*>& tabs, QWidget* parent = nullptr);

    OmTabBar* bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OmTabBar* m_bar;
};

} // namespace ui
