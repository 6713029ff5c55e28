#pragma once

#include <QVariant>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ui {

// A side sheet's header: its title on a line of its own with gaps above and below.
class OmSideSheetHeader : public QWidget
{
    Q_OBJECT
public:
    explicit OmSideSheetHeader(const QString& title, QWidget* parent = nullptr);
};

// The panel that slides in from the right edge, on the page background, padded 32 x scale.
class OmSideSheet : public QWidget
{
    Q_OBJECT
public:
    OmSideSheet(QWidget* header, QWidget* child, QWidget* parent = nullptr);

    // Half the window on tablets, 0.8 of it on every other device class.
    static double responsiveSideSheetWidth(QSizeF window);

    // Opens a sheet on the context's overlay layer; ends with the value it is closed with, or none
    // when it is dismissed (tap outside, Escape, or its window going away).
    static QCoro::Task<std::optional<QVariant>> right(
        QWidget* child, QWidget* context, QWidget* header = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
