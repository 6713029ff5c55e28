#pragma once

#include "infrastructure/platform_adapters/desktop_services.h"

namespace ui {

// Opens links and folders through the desktop's handlers (QDesktopServices).
class GuiDesktopServices : public infra::DesktopServices
{
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace ui
