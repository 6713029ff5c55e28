#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace l10n {
class AppLocalizations;
}

namespace ui {

class OmOverlayRoute;

// The bar at the top of a bottom sheet.
class OmDragIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit OmDragIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A surface of a given height along the bottom: drag indicator, optional header, gap, content.
class OmBottomSheet : public QWidget
{
    Q_OBJECT
public:
    OmBottomSheet(QWidget* child, QWidget* header, double height, QWidget* parent = nullptr);

    // Opens `sheet` along the bottom of the context's window over a barrier; ends with the value it is
    // closed with, or none when it is dismissed (tap outside, Escape, or its window going away).
    static QCoro::Task<std::optional<QVariant>> showModal(QWidget* sheet, QWidget* context);
    // Opens `sheet` along the bottom of the page frame `page` without a barrier: the page stays usable, the
    // sheet shows while the page does and closes with it. The route reports `closed` once, whatever closes
    // it.
    static OmOverlayRoute* showPersistent(QWidget* sheet, QWidget* page);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A bottom sheet of menu entries with a cancel button; without `onCancel` the button closes the sheet.
class OmBottomSheetForMenu : public OmBottomSheet
{
    Q_OBJECT
public:
    OmBottomSheetForMenu(const QList<QWidget*>& entries, const QString& cancelLabel,
        std::function<void()> onCancel = {}, QWidget* context = nullptr, QWidget* parent = nullptr);
    // The same with the catalogue's "Cancel".
    OmBottomSheetForMenu(const QList<QWidget*>& entries, const l10n::AppLocalizations& texts,
        std::function<void()> onCancel = {}, QWidget* context = nullptr, QWidget* parent = nullptr);

private:
    static QWidget* content(const QList<QWidget*>& entries, QWidget* cancel, bool phone);
};

} // namespace ui
