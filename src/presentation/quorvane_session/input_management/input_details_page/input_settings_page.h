#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

namespace ui {

// The configuration of one input as a page of its own, for phones.
class InputSettingsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    explicit InputSettingsPage(std::shared_ptr<const domain::LogicalDevice> input, QWidget* parent = nullptr);

    void pageFocusGained() override;
    void pageFocusLost() override;

private:
    std::shared_ptr<const domain::LogicalDevice> m_input;
    bool m_built = false;
};

} // namespace ui
