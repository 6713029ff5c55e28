/*
 * Shows a preview of an imported plan: an app bar above a stack that holds a tile for choosing a
 * file and the floor plan renderer. A press on a select button leaves as a notification from the
 * view; the import process passes the result and building to the cubit, whose state stream then
 * calls render() to replace the bar and turn the stack. The import process builds the view through
 * a callback, so the widget members stay null until view() has run.
 */
#include "presentation/import_preview/import_preview_page.h"

#include "application/import_preview/import_preview_cubit.h"
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/building_structure/import_structure_notification.h"
#include "presentation/quorvane_session/building_structure/import_structure_process.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {
namespace {

// Positions in the stack. view() has to insert the pages in this order: a page inserted at 1 into
// an empty stack would land at 0.
constexpr int initialIndex = 0;
constexpr int parsedIndex = 1;

} // namespace

ImportPreviewPage::ImportPreviewPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_cubit(registry.get<app::ImportPreviewCubit>())
{
    setObjectName(QStringLiteral("ImportPreviewPageRoot"));
    HolderProvider::provide(*this, m_cubit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Captures the cubit and not the page, so a result touches no widget here; the page changes
    // only through the cubit's state.
    ImportStructureProcess::OnResult onResult
        = [cubit = m_cubit](QWidget*, const domain::ImportResult& result, const domain::Building& building) {
              cubit->render(result, building);
          };
    // view() reads m_cubit as soon as the process calls it, so the cubit has to be set before this
    // line.
    layout->addWidget(new ImportStructureProcess(registry.get<app::BuildingStructureFileImportCubit>(),
        std::move(onResult), [this] { return view(); }));
}

QWidget* ImportPreviewPage::view()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("ImportPreviewPage"));
    m_viewLayout = new QVBoxLayout(m_view);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);
    m_viewLayout->setSpacing(0);
    // This first bar gives render() something to replace, and it is added before the stack so that
    // bars stay on top.
    m_appBar = appBar(m_cubit->state());
    m_viewLayout->addWidget(m_appBar);
    m_content = new QStackedWidget;
    m_content->setObjectName(QStringLiteral("ImportPreviewContent"));
    m_content->setContentsMargins(OmResponsive::pageContainerPadding(this).toMargins());
    m_content->insertWidget(initialIndex, selectFileTile());
    auto* renderer = new FloorPlanRenderer({}, app::FloorPlanRenderMode::normal);
    renderer->setObjectName(QStringLiteral("floorPlanRenderer"));
    m_content->insertWidget(parsedIndex, renderer);
    m_viewLayout->addWidget(m_content, 1);
    // Shows the state the cubit already holds without relying on the stream to repeat it. Bar and
    // stack must both exist by now, since render() touches both.
    render(m_cubit->state());
    // Bound to m_view rather than to the page, because render() works on the widgets of that view.
    new detail::WatchingSubscription(
        *m_view, m_cubit->stream().listen([this](const app::ImportPreviewState& state) { render(state); }));
    return m_view;
}

void ImportPreviewPage::render(const app::ImportPreviewState& state)
{
    // The bar is built anew for each state, as its subtitle and actions depend on it. m_appBar has
    // to name the bar now in the layout, or the next swap would miss it.
    OmAppBar* bar = appBar(state);
    swapWidget(*m_viewLayout, m_appBar, bar);
    // Any state other than Parsed turns back to the tile, also after a plan has been shown.
    m_content->setCurrentIndex(state.is<app::ImportPreviewState::Parsed>() ? parsedIndex : initialIndex);
}

OmAppBar* ImportPreviewPage::appBar(const app::ImportPreviewState& state)
{
    const auto& texts = ContextExtensions::l10n(this);
    // Null unless the state is Parsed; only then does the bar get a subtitle and a status button.
    const auto* parsed = state.as<app::ImportPreviewState::Parsed>();
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] {
        // The router is looked up at the press; without one around the page, the press does
        // nothing.
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    options.title = texts.floorplan_preview_title();
    // The tile is out of sight once a plan is parsed, so this action is then the way to choose
    // another file.
    options.actions = { new OmAppBarActionButton(
        texts.simple_text_constant_select_file(), AppIcons::importStructure, [this] { selectFile(); }) };
    if (parsed) {
        options.subtitle = parsed->result.name;
        options.actions.append(new OmStatusActionButton(parsed->result));
    }
    return new OmAppBar(options);
}

QWidget* ImportPreviewPage::selectFileTile()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* button = new OmOutlineButton(texts.simple_text_constant_select_file(), [this] { selectFile(); });
    button->setObjectName(QStringLiteral("SelectPreviewButtonKey"));
    auto* tile = new OmInfoTile(texts.floorplan_preview_select_file_title(),
        texts.floorplan_preview_select_file_info_text(), AppIcons::importStructure, button);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    // Equal stretches above and below keep the tile in the middle of the height.
    layout->addStretch(1);
    layout->addWidget(tile, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

void ImportPreviewPage::selectFile()
{
    // Starts at m_view, which the import process built, and not at the page, which is the parent
    // of that process and so lies outside it.
    ImportStructureNotification::dispatch(m_view);
}

} // namespace ui
