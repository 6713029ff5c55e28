#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

namespace ui {

class OmLabel;

// The caption of a dashboard section: its icon and title in the section-title style.
class DashboardItemCaption : public QWidget
{
    Q_OBJECT

public:
    DashboardItemCaption(AppIcons icon, const QString& title, QWidget* parent = nullptr);

    OmLabel* titleLabel() const { return m_title; }

private:
    OmLabel* m_title;
};

} // namespace ui
