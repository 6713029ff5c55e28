/*
 * Declares the body of the legal notice, which shares ownership of its two cubits and keeps plain
 * pointers to the widgets and layouts it changes after construction.
 */
#pragma once

#include "infrastructure/platform_adapters/legal_notice_settings.h"

#include <QWidget>

#include <memory>

class QBoxLayout;
class QVBoxLayout;

namespace app {
class LicenseTextsCubit;
class LicenseTextsState;
class WebBrowserCubit;
} // namespace app

namespace ui {

class OmLabel;

// The scrolling body of the legal notice.
class ImprintPageContent : public QWidget
{
    Q_OBJECT

public:
    ImprintPageContent(infra::LegalNoticeSettings legalNotice,
        std::shared_ptr<app::LicenseTextsCubit> licenseTexts, std::shared_ptr<app::WebBrowserCubit> browser,
        QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makerData(const infra::LegalNoticeSettings& legalNotice);
    QWidget* buttons();
    QWidget* licenseTextsTile();
    void toggleLicenseTexts();
    void renderLicenseTexts(const app::LicenseTextsState& state);
    void shareFirmwareLicenses();
    OmLabel* headline(const QString& text) const;

    std::shared_ptr<app::LicenseTextsCubit> m_licenseTexts;
    std::shared_ptr<app::WebBrowserCubit> m_browser;
    // Its place on the screen is the origin of the share sheet.
    QWidget* m_firmwareLicensesButton = nullptr;
    // Kept so that resizeEvent() can switch between row and column.
    QBoxLayout* m_buttonsLayout = nullptr;
    QWidget* m_licenseTextsContent = nullptr;
    QVBoxLayout* m_licenseTextsLayout = nullptr;
    // Null until the first opening, which toggleLicenseTexts() takes as the sign to subscribe and
    // render.
    QWidget* m_shownLicenseTexts = nullptr;
};

} // namespace ui
