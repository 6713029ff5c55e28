/*
 * Lays out the legal notice as one column: the maker's data, two buttons, and licence texts that
 * open and close. The buttons hand their work to the two cubits, and the privacy button follows
 * the browser's state. The licence texts are loaded on the first opening: toggleLicenseTexts()
 * subscribes and renders once, and renderLicenseTexts() starts the load when it meets the initial
 * state. Every later state replaces the whole column of texts.
 */
#include "presentation/imprint/imprint_page_content.h"

#include "application/license_texts/license_texts_cubit.h"
#include "application/web_browser/web_browser_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"

#include <QBoxLayout>

namespace ui {
namespace {

// The object name is set only when one is given, so plain lines stay unnamed.
OmLabel* bodyLine(const QString& text, const QString& objectName = {})
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setWordWrap(true);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

// A function rather than a fixed colour, so that it can be passed as a colour pick and answer for
// whichever theme it is given.
QColor primary(const OmTheme& theme)
{
    return theme.scheme(SchemeColor::primary);
}

} // namespace

ImprintPageContent::ImprintPageContent(infra::LegalNoticeSettings legalNotice,
    std::shared_ptr<app::LicenseTextsCubit> licenseTexts, std::shared_ptr<app::WebBrowserCubit> browser,
    QWidget* parent)
    : QWidget(parent)
    , m_licenseTexts(std::move(licenseTexts))
    , m_browser(std::move(browser))
{
    setObjectName(QStringLiteral("ImprintPageContent"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The settings are used only here and not stored, so the maker's data stays as it was when the
    // page was built.
    column->addWidget(makerData(legalNotice));
    column->addWidget(VSpace::xxl());
    column->addWidget(buttons());
    column->addWidget(VSpace::xxl());
    column->addWidget(licenseTextsTile());
    // Takes up spare height, so the sections stay together at the top.
    column->addStretch(1);
}

OmLabel* ImprintPageContent::headline(const QString& text) const
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setWordWrap(true);
    // The size is worked out whenever the pick is called, 20 on phones and 30 elsewhere, so it is
    // not frozen at construction. The pick is held by the label it captures.
    label->setStylePick([label](const OmTheme& theme) {
        return theme.text(OmTextExtension::bodyText).withSize(OmResponsive::isPhone(label) ? 20 : 30);
    });
    return label;
}

QWidget* ImprintPageContent::makerData(const infra::LegalNoticeSettings& legalNotice)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    OmLabel* company = headline(legalNotice.companyName);
    company->setObjectName(QStringLiteral("ImprintCompanyName"));
    column->addWidget(company);
    // Each of these settings gets a line in this order, even when its text is empty.
    for (const QString& line : { legalNotice.street, legalNotice.postalCodeAndTown, legalNotice.telephone,
             legalNotice.fax, legalNotice.email })
        column->addWidget(bodyLine(line));
    column->addWidget(VSpace::xxl());
    // From here on the text comes from the translations, not from the settings.
    column->addWidget(bodyLine(texts.imprint_represented_by_text()));
    column->addWidget(VSpace::lg());
    column->addWidget(bodyLine(texts.imprint_representatives()));
    column->addWidget(VSpace::lg());
    column->addWidget(bodyLine(texts.imprint_registry_court()));
    column->addWidget(VSpace::lg());
    column->addWidget(bodyLine(texts.imprint_registry_number()));
    column->addWidget(bodyLine(texts.imprint_ust_id()));
    return box;
}

QWidget* ImprintPageContent::buttons()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* privacy = new OmTonalButton(
        texts.simple_text_constant_privacy_policy(), [browser = m_browser] { browser->loadWebPage(); });
    privacy->setObjectName(QStringLiteral("PrivacyPolicyButton"));
    const auto renderBusy = [privacy](app::WebBrowserState state) {
        privacy->setLoading(state == app::WebBrowserState::loading);
    };
    // Covers a page load already under way when the button is built; later changes come through
    // the stream.
    renderBusy(m_browser->state());
    // Bound to the button, because the callback holds a bare pointer to it.
    new detail::WatchingSubscription(*privacy, m_browser->stream().listen(renderBusy));
    auto* firmware = new OmTonalButton(
        texts.simple_text_constant_firmware_licenses(), [this] { shareFirmwareLicenses(); });
    firmware->setObjectName(QStringLiteral("FirmwareLicensesButton"));
    // Kept because shareFirmwareLicenses() needs the button's place on the screen.
    m_firmwareLicensesButton = firmware;
    auto* box = new QWidget;
    // The direction is only a starting value; resizeEvent() sets it to suit the device. The member
    // has to be set during construction, as resizeEvent() uses it unchecked.
    m_buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight, box);
    m_buttonsLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonsLayout->setSpacing(qRound(Insets::xl()));
    m_buttonsLayout->addWidget(privacy);
    m_buttonsLayout->addWidget(firmware);
    // Keeps the buttons at the left when they stand in a row.
    m_buttonsLayout->addStretch(1);
    return box;
}

// On phones the buttons stand one below the other, each as wide as the page.
void ImprintPageContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool phone = OmResponsive::isPhone(this);
    m_buttonsLayout->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (int index = 0; index < m_buttonsLayout->count(); ++index) {
        // The trailing stretch is also an item of the layout but has no widget, hence the check:
        // of the three items, two are buttons. Their height stays fixed in both directions.
        if (QWidget* button = m_buttonsLayout->itemAt(index)->widget())
            button->setSizePolicy(phone ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

// The share sheet points at the button.
void ImprintPageContent::shareFirmwareLicenses()
{
    // In screen coordinates, taken at the press because scrolling moves the button: one of 200 by
    // 48 whose corner is at (40, 300) on the screen gives the rectangle (40, 300, 200, 48).
    const QRect origin(m_firmwareLicensesButton->mapToGlobal(QPoint(0, 0)), m_firmwareLicensesButton->size());
    // Nothing here waits for the share to end; the text names the task.
    foundation::fireAndForget(
        m_licenseTexts->shareFirmwareLicensesFile(origin), QStringLiteral("firmware licences share"));
}

QWidget* ImprintPageContent::licenseTextsTile()
{
    auto* tile = new QWidget;
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toggle = new OmTextIconButton(
        ContextExtensions::l10n(this).simple_text_constant_license_text(), AppIcons::arrowRight,
        [this] { toggleLicenseTexts(); }, nullptr, OmTextExtension::captionText);
    toggle->setObjectName(QStringLiteral("LicenseTextsButton"));
    toggle->labelWidget()->setColorPick(primary);
    toggle->iconWidget()->setColorPick(primary);
    column->addWidget(toggle, 0, Qt::AlignLeft);
    m_licenseTextsContent = new QWidget;
    m_licenseTextsContent->setObjectName(QStringLiteral("LicenseTextsContent"));
    m_licenseTextsLayout = new QVBoxLayout(m_licenseTextsContent);
    m_licenseTextsLayout->setContentsMargins(0, 0, 0, 0);
    // Hidden explicitly, so that isHidden() is true at the first press and that press opens the
    // texts.
    m_licenseTextsContent->hide();
    column->addWidget(m_licenseTextsContent);
    return tile;
}

// The content stays alive while closed, so opening it again reads nothing.
void ImprintPageContent::toggleLicenseTexts()
{
    // isHidden() asks about this widget's own flag. isVisible() would also be false while a parent
    // is hidden, and a press could then be taken for an opening.
    const bool opening = m_licenseTextsContent->isHidden();
    m_licenseTextsContent->setVisible(opening);
    // m_shownLicenseTexts is set from the first opening on, so the subscription below is made only
    // once and later presses just show or hide.
    if (!opening || m_shownLicenseTexts)
        return;
    // Listening first: the texts may be read within this step.
    new detail::WatchingSubscription(*m_licenseTextsContent,
        m_licenseTexts->stream().listen(
            [this](const app::LicenseTextsState& state) { renderLicenseTexts(state); }));
    // Draws the current state at once and, if that is still the initial one, starts the load.
    renderLicenseTexts(m_licenseTexts->state());
}

void ImprintPageContent::renderLicenseTexts(const app::LicenseTextsState& state)
{
    using State = app::LicenseTextsState;
    const auto& texts = ContextExtensions::l10n(this);
    // The new column is filled completely before it takes the place of the old one.
    auto* shown = new QWidget;
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An empty list of licences gives an empty column, with no message.
    if (const auto* finished = state.as<State::Finished>()) {
        for (const domain::LicenseContent& license : finished->licenses) {
            OmLabel* title
                = headline(texts.simple_text_constant_license() + QStringLiteral(": ") + license.name);
            title->setObjectName(QStringLiteral("LicenseTitle"));
            column->addWidget(title);
            column->addWidget(VSpace::lg());
            column->addWidget(bodyLine(license.text, QStringLiteral("LicenseText")));
            column->addWidget(VSpace::xxl());
        }
    } else if (state.is<State::Failure>()) {
        column->addWidget(bodyLine(texts.loading_assets_error(), QStringLiteral("LicenseTextsError")));
    } else {
        // Covers the remaining states, the initial one included, so the placeholder is up before
        // the load begins.
        column->addWidget(new OmShimmer(bodyLine(texts.simple_text_constant_loading()), true));
    }
    // On the first call there is no earlier column, and m_shownLicenseTexts is null.
    swapWidget(*m_licenseTextsLayout, m_shownLicenseTexts, shown);
    // Has to come after the swap: the load may report a new state within this call and so enter
    // this method again. Started earlier, it would have its finished texts replaced by the outer
    // call's placeholder. Other states start no load, so a failure message stays when the texts
    // are closed and reopened.
    if (state.is<State::Initial>())
        foundation::fireAndForget(m_licenseTexts->getLicenseTexts(), QStringLiteral("licence texts"));
}

} // namespace ui
