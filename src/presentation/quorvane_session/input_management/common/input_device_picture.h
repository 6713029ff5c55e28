#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

// A product picture from the application's assets, scaled into a square box; the scaled pixmap is shared
// by every picture of the same asset and size.
class InputDevicePicture : public QWidget
{
    Q_OBJECT

public:
    InputDevicePicture(const QString& assetPath, double size, QWidget* parent = nullptr);

    const QString& assetPath() const { return m_assetPath; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_assetPath;
    double m_size;
    QPixmap m_pixmap;
};

} // namespace ui
