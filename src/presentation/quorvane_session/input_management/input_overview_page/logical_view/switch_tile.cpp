/*
 * Puts an optional picture and two texts in a row inside an OmTile, wrapped by the ink well and
 * the shimmer. The press mark stands outside this layout: it is a direct child of the tile that
 * floats above the content, so it is placed by hand on each resize and each time it lights.
 * Pressing a button thus never shifts the texts.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/switch_tile.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr double markSize = 16;

QWidget* texts(const QString& productDescription, const QString& name)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* product = new OmLabel(productDescription, OmTextExtension::tileTitleText);
    product->setObjectName(QStringLiteral("SwitchTileProduct"));
    product->setWordWrap(true);
    product->setMaxLines(2);
    column->addWidget(product);
    auto* shownName = new OmLabel(name, OmTextExtension::tileHintText);
    shownName->setObjectName(QStringLiteral("SwitchTileName"));
    shownName->setWordWrap(true);
    shownName->setMaxLines(2);
    column->addWidget(shownName);
    // Takes up the spare height, so both texts stay at the top beside the picture.
    column->addStretch(1);
    return box;
}

} // namespace

SwitchTile::SwitchTile(Fields fields, QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (fields.image) {
        row->addWidget(fields.image, 0, Qt::AlignTop);
        row->addWidget(new HSpace(Insets::med()));
    }
    row->addWidget(texts(fields.productDescription, fields.name), 1);
    m_tile = new OmTile(content, fields.selected, true);
    // While loading, the well gets an empty callback and `onTap` is discarded.
    auto* well = new OmInkWell(m_tile, fields.loading ? std::function<void()>() : std::move(fields.onTap));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmShimmer(well, fields.loading));
    m_mark = new OmAppIcon(AppIcons::button, markSize, std::nullopt, this);
    m_mark->setObjectName(QStringLiteral("SwitchTileActivityMark"));
    m_mark->setColorPick([](const OmTheme& theme) { return theme.color(OmColorExtension::success); });
    // The mark covers a corner of the ink well; without this attribute a tap there would hit the
    // mark instead of the device.
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    setActive(fields.active);
}

bool SwitchTile::isSelected() const
{
    return m_tile->isSelected();
}

void SwitchTile::setActive(bool active)
{
    m_active = active;
    // Hiding the mark explicitly also keeps it hidden when the tile itself is shown later.
    m_mark->setVisible(active);
    if (active) {
        placeMark();
        m_mark->raise();
    }
}

void SwitchTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMark();
}

void SwitchTile::placeMark()
{
    const int inset = static_cast<int>(Insets::xs());
    const QSize size = m_mark->sizeHint();
    // Measured from the right edge: with a width of 200, an inset of 4 and a mark 16 wide, x is
    // 180.
    m_mark->setGeometry(width() - inset - size.width(), inset, size.width(), size.height());
}

} // namespace ui
