/*
 * Shows the configuration of one input under an app bar with a back button. The constructor leaves
 * an empty layout, and the first focus gain fills it with the bar and the configuration. Later
 * gains return at once, so what the page shows is kept while it loses and regains focus.
 */
#include "presentation/quorvane_session/input_management/input_details_page/input_settings_page.h"

#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_configuration.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/routes/router_view.h"

#include <QVBoxLayout>

namespace ui {

InputSettingsPage::InputSettingsPage(std::shared_ptr<const domain::LogicalDevice> input, QWidget* parent)
    : QWidget(parent)
    , m_input(std::move(input))
{
    setObjectName(QStringLiteral("InputSettingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void InputSettingsPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it.
    if (m_built)
        return;
    m_built = true;
    OmAppBar::Options bar;
    bar.showBackButton = true;
    // The router is looked up at the press, not when the bar is built; without one around the
    // page, the press does nothing.
    bar.onBack = [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    // A null input is accepted and gives an empty title.
    bar.title = m_input ? InputsPresentation(ContextExtensions::l10n(this)).createInputDeviceName(*m_input)
                        : QString();
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("InputSettingsAppBar"));
    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = new InputConfiguration(this);
    options.scaffoldKey = QStringLiteral("InputSettingsContainer");
    // Adding the container to the layout also makes it a child of the page, which then owns it.
    layout()->addWidget(new OmPageContainer(std::move(options)));
}

void InputSettingsPage::pageFocusLost() { }

} // namespace ui
