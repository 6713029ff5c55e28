#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

class QVBoxLayout;

namespace ui {

// A section of the dashboard: its caption, then its content, left-aligned.
class DashboardItem : public QWidget
{
    Q_OBJECT

public:
    DashboardItem(AppIcons icon, const QString& title, QWidget* parent = nullptr);

    // Replaces the content; the previous one goes.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

private:
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
};

} // namespace ui
