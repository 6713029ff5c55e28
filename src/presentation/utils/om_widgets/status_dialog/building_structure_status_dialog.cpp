/*
 * Builds the content of a dialog that lists an import result as nested collapsible sections. The
 * constructor hands the finished content to the base dialog, and the static builders call each
 * other from the outside in: project data and rooms first, then each room with its corners and
 * device positions. Values are turned into text here, and the tiles at the ends judge only whether
 * that text is empty. The content is a snapshot: nothing here updates it after construction.
 */
#include "presentation/utils/om_widgets/status_dialog/building_structure_status_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/status_dialog/dialog_expansion_tile.h"
#include "presentation/utils/om_widgets/status_dialog/linear_dimension_unit_extension.h"
#include "presentation/utils/om_widgets/status_dialog/status_list_tile.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>

namespace ui {

namespace {

const l10n::AppLocalizations& texts()
{
    return ContextExtensions::l10n();
}

// Called while the base class is being constructed, so the dialog itself cannot be asked yet and
// the window active at that moment stands in for it. With no active window the answer is false and
// the report takes its narrow layout.
bool activeWindowIsTablet()
{
    const QWidget* window = QApplication::activeWindow();
    return window && OmResponsive::isTablet(window);
}

} // namespace

BuildingStructureStatusDialog::BuildingStructureStatusDialog(
    const domain::ImportResult& importResult, QWidget* parent)
    : OmBaseDialog(
        [] {
            OmDialogFrame frame
                = OmDialogFrame::titled(texts().impport_building_structure_status_dialog_title(),
                    texts().impport_building_structure_status_dialog_sub_title());
            // The body has its own scroll area, which leaves the Close bar in view while the
            // sections move.
            frame.scrollable = false;
            return frame;
        }(),
        body(importResult, activeWindowIsTablet()), parent)
{
    setObjectName(QStringLiteral("ImportStatusDialog"));
}

// Plain %1 and %2 ignore the locale, so the decimal separator is a point in every language. Values
// are rounded to two places: 0.126 shows as 0.13.
QString BuildingStructureStatusDialog::pointText(QPointF point)
{
    return QStringLiteral("x: %1 \t y: %2").arg(point.x(), 0, 'f', 2).arg(point.y(), 0, 'f', 2);
}

QString BuildingStructureStatusDialog::shortestDecimal(double value)
{
    // The shortest form of a double fits easily into 64 characters. Should the conversion still
    // report an error, QString::number supplies the text.
    char buffer[64];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    QString text = error == std::errc {} ? QString::fromLatin1(buffer, end - buffer) : QString::number(value);
    // A whole number comes out of to_chars bare, as 3, and gets its .0 here. Text with an
    // exponent, such as 1e+20, is left alone, and so are inf and nan, which the test for the
    // letter n catches; a suffix would spoil them.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

// Must stay static: it runs as an argument of the base constructor, before the dialog exists. The
// returned box has no parent yet, and everything created below ends up inside it.
QWidget* BuildingStructureStatusDialog::body(const domain::ImportResult& importResult, bool tablet)
{
    auto* box = new QWidget;
    box->setFixedHeight(500);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::lg());
    auto* list = new QWidget;
    auto* sections = new QVBoxLayout(list);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    sections->addWidget(metaDataSection(importResult.metaData, tablet));
    sections->addWidget(roomsSection(importResult.rooms, tablet));
    // Takes up the spare height when sections are collapsed, so that they stay at the top instead
    // of spreading out.
    sections->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport. As the horizontal bar is switched off, nothing
    // wider could be scrolled into view.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // The stretch factors split the fixed height left after the top gap: ten parts for the
    // sections and two for the bar, as far as their minimum sizes allow.
    column->addWidget(scroll, 10);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("BuildingStructureStatusDialogBottomBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, static_cast<int>(Insets::lg()), 0, 0);
    row->addStretch(1);
    auto* close = new OmFilledButton(texts().simple_text_constant_close());
    // The handler captures the button rather than the dialog, which is not available in this
    // static function.
    close->setOnPressed([close] { closeWithResult(close, false); });
    close->setObjectName(QStringLiteral("BuildingStructureStatusDialogCloseButton"));
    row->addWidget(close);
    column->addWidget(bar, 2);
    return box;
}

QWidget* BuildingStructureStatusDialog::metaDataSection(const domain::ProjectMetaData& metaData, bool tablet)
{
    const l10n::AppLocalizations& t = texts();
    // The rows appear in this order. An empty string is passed on as it is, because the tile takes
    // it as the sign of a missing value.
    const QList<std::pair<QString, QString>> rows {
        { t.simple_text_constant_project_name(), metaData.projectName },
        { t.simple_text_constant_project_number(), metaData.projectNumber },
        { t.simple_text_constant_author(1), metaData.author },
        { t.simple_text_constant_unit(1),
            LinearDimensionUnitExtension::getUnitTranslation(metaData.unit, t) },
        { t.simple_text_constant_floor(1), metaData.floorName },
        { t.simple_text_constant_description(), metaData.description },
        { t.simple_text_constant_dxf_version(), metaData.version },
    };
    QList<QWidget*> children;
    for (const auto& [label, value] : rows)
        children << new StatusListTile(label, value, tablet);
    auto* section = new DialogExpansionTile(t.simple_text_constant_project_meta_data(), children, true);
    section->setObjectName(QStringLiteral("MetaDataSection"));
    return section;
}

// An empty list still gives the heading, with nothing below it.
QWidget* BuildingStructureStatusDialog::roomsSection(const QList<domain::Room>& rooms, bool tablet)
{
    QList<QWidget*> children;
    for (const domain::Room& room : rooms)
        children << roomSection(room, tablet);
    auto* section = new DialogExpansionTile(texts().simple_text_constant_room(2), children, true);
    section->setObjectName(QStringLiteral("RoomsSection"));
    return section;
}

// Works from the inside out, since a tile takes its finished children in the constructor. Rooms
// and their inner sections start closed, so a plan with many rooms opens as a list of room names,
// while the two top sections start open.
QWidget* BuildingStructureStatusDialog::roomSection(const domain::Room& room, bool tablet)
{
    const l10n::AppLocalizations& t = texts();
    QList<QWidget*> corners;
    for (const QPointF& corner : room.geometry().corners())
        corners << new StatusListTile(t.simple_text_constant_coordinate(1), pointText(corner), tablet);
    auto* cornersSection
        = new DialogExpansionTile(t.impport_building_structure_status_dialog_room_corners(), corners, false);
    // The same object names recur in each room, so a lookup by name has to start from the tile of
    // one room to be unambiguous.
    cornersSection->setObjectName(QStringLiteral("CornersSection"));
    QList<QWidget*> positions;
    for (const domain::DevicePosition& position : room.devicePositions())
        positions << devicePositionSection(position, tablet);
    auto* positionsSection
        = new DialogExpansionTile(t.simple_text_constant_device_positions(2), positions, false);
    positionsSection->setObjectName(QStringLiteral("DevicePositionSection"));
    return new DialogExpansionTile(room.name().text(),
        { new StatusListTile(t.simple_text_constant_room_name(), room.name().text(), tablet),
            new StatusListTile(
                t.simple_text_constant_room_height(), shortestDecimal(room.geometry().height()), tablet),
            new StatusListTile(
                t.simple_text_constant_position(1), pointText(room.geometry().offset()), tablet),
            cornersSection, positionsSection },
        false);
}

QWidget* BuildingStructureStatusDialog::devicePositionSection(
    const domain::DevicePosition& position, bool tablet)
{
    const l10n::AppLocalizations& t = texts();
    return new DialogExpansionTile(t.simple_text_constant_position(1),
        { new StatusListTile(QStringLiteral("ID"), position.id(), tablet),
            new StatusListTile(t.simple_text_constant_coordinate(2), pointText(position.pos()), tablet),
            new StatusListTile(
                t.simple_text_constant_height(), QString::number(position.height(), 'f', 2), tablet),
            new StatusListTile(t.simple_text_constant_device_type(1), deviceTypeText(position), tablet) },
        false);
}

// A type outside the three cases leaves the switch and gets the text for an unknown device. There
// is no default label, so compilers that check switches over enums can point out an enumerator
// without a case.
QString BuildingStructureStatusDialog::deviceTypeText(const domain::DevicePosition& position)
{
    switch (position.info().type()) {
    case domain::DeviceType::light:
        return texts().simple_text_constant_lights(1);
    case domain::DeviceType::basicSensor:
        return texts().simple_text_constant_sensors(1);
    case domain::DeviceType::basicSwitch:
        return texts().simple_text_constant_switches(1);
    }
    return texts().impport_building_structure_status_dialog_room_device_type_unknown();
}

} // namespace ui
