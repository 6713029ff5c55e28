/*
 * Builds the second gallery page from real widgets with fixed sample values, so each run shows the
 * same content. The constructor puts three titled sections on a grid; each section comes from a
 * builder that returns a parentless box, and adding that box to a layout hands its ownership to
 * the page. The callbacks passed in are empty, so using a widget changes nothing outside it. Two
 * free functions open dialogs over a given window and return nothing, so the answer to a dialog is
 * dropped. The object names set here are what the tests search by and must match theirs.
 */
#include "kit_gallery_controls.h"

#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/autoplay/floor_plan_toggle_button.h"
#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/status_dialog/building_structure_status_dialog.h"
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace gallery {

using namespace ui;

namespace {

// The trailing stretch takes up spare height, so beside a taller section the heading and content
// stay at the top instead of spreading out.
QWidget* titled(const QString& title, QWidget* content)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmLabel(title, OmTextExtension::sectionTitleText));
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// A plan with a single room and a single light. The light at (1.5, 2) lies inside the 4 by 3
// outline, so keep the two in step when changing either. The result is returned by value, so the
// status button and the status dialog each work on their own plan.
domain::ImportResult smallPlan()
{
    domain::ImportResult result;
    result.metaData.projectName = QStringLiteral("Depot Nord");
    result.metaData.version = QStringLiteral("AC1032");
    result.metaData.unit = domain::LinearDimensionUnit::meters;
    const domain::DevicePosition light(QStringLiteral("pos-1"), QPointF(1.5, 2), {}, 2.8,
        domain::DeviceTypeInfo::generic(domain::DeviceType::light));
    result.rooms << domain::Room(QStringLiteral("room-1"),
        domain::Name::withoutValidation(QStringLiteral("Office")),
        domain::RoomGeometry({ { 0, 0 }, { 4, 0 }, { 4, 3 }, { 0, 3 } }, 3, { 1.5, 2 }, { 0, 0 }), { light });
    return result;
}

} // namespace

KitGalleryControls::KitGalleryControls(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KitGalleryControls"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(32);
    grid->addWidget(titled(QStringLiteral("Input fields"), fields()), 0, 0);
    grid->addWidget(titled(QStringLiteral("Light parameter sliders"), sliders()), 0, 1);
    // Row 1, column 0, one row high and two columns wide: the wide row of buttons runs under both
    // sections above it.
    grid->addWidget(
        titled(QStringLiteral("Autoplay, toggle, import status"), autoplayAndToggle()), 1, 0, 1, 2);
    // Row 2 holds no widget. As the only row with a stretch factor it takes the height left over,
    // which keeps the sections together at the top.
    grid->setRowStretch(2, 1);
}

QWidget* KitGalleryControls::fields()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* name = new OmTextInputField(32, QStringLiteral("Name"));
    name->setText(QStringLiteral("Hall"));
    name->setErrorText(QStringLiteral("The name entered already exists"));
    layout->addWidget(name);
    auto* password = new OmPasswordInputField(32, QStringLiteral("Password"));
    password->setText(QStringLiteral("secret"));
    layout->addWidget(password);
    auto* numbers = new QHBoxLayout;
    for (const char* part : { "192", "168", "42", "10" })
        numbers->addWidget([part] {
            auto* field = OmNumberInputField::withInteger(true, 3, {}, {}, 0, 255);
            field->setText(QString::fromLatin1(part));
            field->setFixedWidth(70);
            return field;
        }());
    numbers->addStretch(1);
    layout->addLayout(numbers);
    layout->addWidget(new OmMacFilterInputField(QStringLiteral("MAC address"), {}, {}));
    auto* address = new OmAutoCompleteTextField(QStringLiteral("IP address"),
        { QStringLiteral("192.168.193.1"), QStringLiteral("192.168.42.10"), QStringLiteral("10.0.0.7") }, {});
    // The controls test finds the field by this name to click it and open its suggestion list.
    address->setObjectName(QStringLiteral("GalleryAddressField"));
    layout->addWidget(address);
    // The address field comes last and this gap follows it, leaving empty page below the field for
    // its suggestion list.
    layout->addSpacing(160);
    return box;
}

QWidget* KitGalleryControls::sliders()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    OmLightParameterSlider::Settings level;
    level.min = domain::Brightness::minimumLevel;
    level.max = domain::Brightness::maximumLevel;
    level.brightness = domain::Brightness::fromDali(170);
    layout->addWidget(new OmLightParameterSlider(170, {}, level));
    OmLightParameterSlider::Settings temperature;
    // The value 4000 used below falls on a step of this range: 2700 + 26 * 50.
    temperature.min = 2700;
    temperature.max = 6500;
    temperature.step = 50;
    temperature.gradient = true;
    // The notifier starts as true and nothing here sets it to false, so the slider stays busy for
    // as long as the page lives. The controls test relies on that.
    temperature.groupBusy = std::make_shared<foundation::ValueNotifier<bool>>(true);
    auto* busy = new OmLightParameterSlider(4000, {}, temperature);
    busy->setObjectName(QStringLiteral("GalleryBusySlider"));
    layout->addWidget(busy);
    return box;
}

QWidget* KitGalleryControls::autoplayAndToggle()
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(32);
    const auto nothing = [] {};
    layout->addWidget(new OmAutoplayButtons(false, nothing, nothing, nothing, nothing));
    layout->addWidget(new OmAutoplayButtons(true, nothing, nothing, nothing, nothing));
    // The callback ignores the choice and does not write the notifier, so its value stays true.
    layout->addWidget(
        new FloorPlanToggleButton(std::make_shared<foundation::ValueNotifier<bool>>(true), [](bool) {}), 0,
        Qt::AlignVCenter);
    layout->addWidget(new OmStatusActionButton(smallPlan()), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    box->setMinimumHeight(120);
    return box;
}

void openSelectionDialog(QWidget* window)
{
    const QList<OmSelectionOption> options { OmSelectionOption::of(QStringLiteral("DALI level"), 0),
        OmSelectionOption::of(QStringLiteral("Perceived brightness"), 1),
        OmSelectionOption::of(QStringLiteral("Light output"), 2) };
    // The factory holds its own copy of the options, so it does not depend on this function's
    // local list still existing when it runs.
    foundation::fireAndForget(showOmDialog<int>(window, [options] {
        // The 1 is the value of the option "Perceived brightness" in the list above.
        return new OmSelectionDialog(QStringLiteral("Brightness type"),
            QStringLiteral("How brightness is shown."), options,
            OmButtonData<int> { std::nullopt, 1 }.toVariant());
    }));
}

void openStatusDialog(QWidget* window)
{
    foundation::fireAndForget(
        showOmDialog<bool>(window, [] { return new BuildingStructureStatusDialog(smallPlan()); }));
}

} // namespace gallery
