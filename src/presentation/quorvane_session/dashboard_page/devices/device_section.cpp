/*
 * Fills a framed grid with three count tiles and keeps them in step with the device count cubit.
 * count() only starts a request; the answer comes back as states on the cubit's stream, which
 * render() takes in. The first render builds the tiles, later ones update them in place. The last
 * state is kept in m_state, so that layOut() can rebuild the grid with the same numbers when the
 * window's width class changes.
 */
#include "presentation/quorvane_session/dashboard_page/devices/device_section.h"

#include "application/light_management/device_management/get_device_count_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

// Width to height of a tile: a cell 250 wide becomes 100 high.
constexpr double tileAspectRatio = 2.5;

// Serves both as the grid's spacing and in the width sum of keepAspect(); the two must agree, or
// the tiles miss their ratio.
int gap()
{
    return qRound(15 * Insets::scale());
}

} // namespace

// The cubit is looked up from `parent`, which therefore must not be null. The current state is
// rendered by hand after subscribing, so the tiles exist before the first change arrives.
DeviceSection::DeviceSection(QWidget* parent)
    : QWidget(parent)
    , m_frame(new DashboardItem(
          AppIcons::members, ContextExtensions::l10n(parent).simple_text_constant_devices(2)))
    , m_state(app::GetDeviceCountInitial {})
{
    setObjectName(QStringLiteral("DeviceSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    const auto counts = HolderProvider::read<app::GetDeviceCountCubit>(*parent);
    m_states = counts->stream().listen([this](const app::GetDeviceCountState& state) { render(state); });
    render(counts->state());
}

int DeviceSection::columnsFor(int doubleColumns)
{
    if (doubleColumns >= 3)
        return doubleColumns;
    return doubleColumns == 2 ? 3 : 2;
}

void DeviceSection::focusGained()
{
    countSoon();
}

// In a timer turn of its own: the turn that shows the dashboard again lays out and paints the whole page, and
// the turn that builds the section builds the whole list of the dashboard.
void DeviceSection::countSoon()
{
    // With `this` as the context, Qt drops the pending call if the section is destroyed first.
    QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, &DeviceSection::count);
}

void DeviceSection::count()
{
    const auto counts = HolderProvider::read<app::GetDeviceCountCubit>(*this);
    // Nothing waits for the result here; it reaches render() through the stream.
    foundation::fireAndForget(counts->getDeviceCount(), QStringLiteral("device count"));
}

void DeviceSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Compares the double columns, not the grid's columns: going from 2 to 3 keeps three grid
    // columns, but the tiles change from the single to the double width range and have to be
    // rebuilt.
    if (OmResponsive::doubleColumnsInARow(OmResponsive::getCurrentWidth(this)) != m_doubleColumns)
        layOut();
    else
        keepAspect();
}

// A recount (each return to the dashboard) shows its loading look and its counts in the tiles there are.
void DeviceSection::render(const app::GetDeviceCountState& state)
{
    m_state = state;
    // An initial state means that nobody has asked for the counts yet, so the section asks itself.
    if (std::holds_alternative<app::GetDeviceCountInitial>(state))
        countSoon();
    if (m_tiles.isEmpty()) {
        layOut();
        return;
    }
    // Tile i shows entry i: layOut() creates the tiles in the order of shownCounts(), and that
    // order must stay the same.
    const auto counts = shownCounts();
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setCount(counts[i].second, isLoading());
}

bool DeviceSection::isLoading() const
{
    return !std::holds_alternative<app::GetDeviceCountLoaded>(m_state);
}

// Counts of 0 with the loading look until the counts are loaded.
std::array<std::pair<DeviceTileInfo, int>, 3> DeviceSection::shownCounts() const
{
    const auto* loaded = std::get_if<app::GetDeviceCountLoaded>(&m_state);
    const domain::PhysicalDeviceCount count = loaded ? loaded->count : domain::PhysicalDeviceCount {};
    return { { { DeviceTileInfo::light, count.lights }, { DeviceTileInfo::basicSensor, count.sensors },
        { DeviceTileInfo::basicSwitch, count.switches } } };
}

// Replaces the grid as a whole, since both the cell positions and the tiles' width range depend on
// the double columns.
void DeviceSection::layOut()
{
    m_doubleColumns = OmResponsive::doubleColumnsInARow(OmResponsive::getCurrentWidth(this));
    const int columns = columnsFor(m_doubleColumns);
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(gap());
    cells->setVerticalSpacing(gap());
    m_tiles.clear();
    for (const auto& [kind, number] : shownCounts()) {
        const auto index = static_cast<int>(m_tiles.size());
        auto* tile = new DeviceTile(kind, number, isLoading(), m_doubleColumns < 3);
        tile->setObjectName(QStringLiteral("DashboardDeviceTile_%1").arg(index));
        // Fills row by row: with two columns the third tile, index 2, lands in row 1, column 0.
        cells->addWidget(tile, index / columns, index % columns);
        m_tiles.append(tile);
    }
    // Equal stretches give the columns equal widths, as keepAspect() assumes.
    for (int column = 0; column < columns; ++column)
        cells->setColumnStretch(column, 1);
    m_frame->setContent(grid);
    keepAspect();
}

// Derives the height from the frame's width: at a width of 630 with three columns and gaps of 15,
// a cell is (630 - 30) / 3 = 200 wide and its tile 80 high. A frame narrower than its gaps would
// give a negative height, hence the floor of 0.
void DeviceSection::keepAspect()
{
    const int columns = columnsFor(m_doubleColumns);
    const double cell = (m_frame->width() - (columns - 1) * gap()) / static_cast<double>(columns);
    for (DeviceTile* tile : std::as_const(m_tiles))
        tile->setFixedHeight(std::max(0, qRound(cell / tileAspectRatio)));
}

} // namespace ui
