#pragma once

#include "presentation/utils/styles/spacing_scale.h"

#include <QWidget>

namespace ui {

// The root wrapper: records the device class of its window at every layout so that the spacing scale
// can be taken from it. One per run; the latest one created is the one asked.
class OmResponsiveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OmResponsiveWidget(QWidget* child, QWidget* parent = nullptr);
    ~OmResponsiveWidget() override;

    static std::optional<RecordedDeviceClass> recorded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void record();

    std::optional<RecordedDeviceClass> m_recorded;
};

} // namespace ui
