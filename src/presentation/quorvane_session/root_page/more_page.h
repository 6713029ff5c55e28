#pragma once

#include <QWidget>

namespace ui {

// The page of the more tab, which the menu bar never offers: it shows nothing.
class MorePage : public QWidget
{
    Q_OBJECT
public:
    explicit MorePage(QWidget* parent = nullptr);
};

} // namespace ui
