#pragma once

#include <QWidget>

namespace ui {

// The picture of the HCL day curve in the theme's variant, at full opacity while the curve is in use and
// at the inactive opacity otherwise.
class HclCurvePicture : public QWidget
{
    Q_OBJECT
public:
    explicit HclCurvePicture(QWidget* parent = nullptr);

    void setInUse(bool inUse);
    double opacity() const;
    // The asset drawn in the current theme.
    static QString assetPath();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_inUse = false;
};

} // namespace ui
