#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>
#include <optional>

namespace ui {

class OmLabel;

// The label of one tab: an optional icon, the text (left out on phones when asked), and an error badge.
class OmTab : public QWidget
{
    Q_OBJECT
public:
    OmTab(std::optional<AppIcons> icon, const QString& label, bool hideLabelOnPhone = false,
        bool showErrorBadge = false, QWidget* parent = nullptr);

    OmLabel* label() const { return m_label; }
    bool showsLabel() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPhone();

    OmLabel* m_label;
    QWidget* m_gap = nullptr;
    bool m_hideLabelOnPhone;
    bool m_selected = false;
};

// A row of tabs with an indicator under the chosen one; arrow keys and clicks switch.
class OmTabBar : public QWidget
{
    Q_OBJECT
public:
    explicit OmTabBar(QWidget* parent = nullptr);

    int addTab(OmTab* tab);
    int count() const { return static_cast<int>(m_tabs.size()); }
    OmTab* tab(int index) const { return m_tabs.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<OmTab*> m_tabs;
    int m_current = -1;
};

} // namespace ui
