#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QAbstractButton>

#include <functional>

namespace ui {

// The action of a scene sheet: its icon, a gap and its label, tappable as one.
class BottomSheetButton : public QAbstractButton
{
    Q_OBJECT
public:
    BottomSheetButton(
        const QString& label, AppIcons icon, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
