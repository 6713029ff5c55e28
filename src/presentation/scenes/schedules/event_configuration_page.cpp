/*
 * Edits one schedule event through a cubit that holds the values; the widgets send input to it and
 * are filled from its state. The constructor builds the app bar, the type dropdown, the scene
 * field and an empty layout for the rest. The first show starts the watch on the cubit, and
 * render() then builds the section that suits the event type and writes the values into it. Scene,
 * time and location are asked for in coroutines, which check that the page still exists before
 * they touch it again. The maps of fields and switches belong to the current section and are
 * refilled whenever it is rebuilt.
 */
#include "presentation/scenes/schedules/event_configuration_page.h"

#include "application/light_management/schedule_management/event_configuration_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/show_location_dialog.h"
#include "presentation/scenes/configuration/form_rows.h"
#include "presentation/scenes/schedules/event_scene_sheet.h"
#include "presentation/scenes/schedules/event_texts.h"
#include "presentation/scenes/schedules/failure_reporting.h"
#include "presentation/scenes/schedules/tap_filter.h"
#include "presentation/scenes/schedules/time_picker_dialog.h"
#include "presentation/scenes/schedules/weekday_button.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_hint_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/limit_range_text_input_formatter.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {

using app::ScheduleEventType;
using app::TimeConfigurationType;

// One limit serves both the range label and the input formatter, and it comes from the cubit, so
// the page cannot drift from it.
constexpr int largestOffset = app::EventConfigurationCubit::maxOffsetMinutes;
// Stands in a time field for as long as the state holds no time for it.
const QString noTime = QStringLiteral("--:--");

// The switch has no default, so compilers that warn about unhandled enumerators can point here
// when a type is added; until then such a type gets an empty text.
QString typeText(ScheduleEventType type, const l10n::AppLocalizations& texts)
{
    switch (type) {
    case ScheduleEventType::sunrise:
        return texts.simple_text_constant_sunrise();
    case ScheduleEventType::sunset:
        return texts.simple_text_constant_sunset();
    case ScheduleEventType::absoluteTime:
        return texts.event_configuration_time_and_weekday();
    }
    return {};
}

// The typed offset as a whole number, 0 for a text that is none ("", "-").
int offsetOf(const QString& text)
{
    bool isNumber = false;
    // The cast cuts toward zero: "-15" gives -15, and ".5", which the field's pattern matches,
    // gives 0.
    const int minutes = static_cast<int>(text.toDouble(&isNumber));
    return isNumber ? minutes : 0;
}

// Links a time field to its value in the state. render() uses it to fill the fields and
// chooseTime() to preset the picker, so both agree on which value a field stands for.
std::optional<foundation::Time> shownTime(
    const app::EventConfigurationState& state, TimeConfigurationType type)
{
    switch (type) {
    case TimeConfigurationType::absTime:
        return state.selectedAbsoluteTime;
    case TimeConfigurationType::notEarlierThen:
        return state.astroMinTime;
    case TimeConfigurationType::notLaterThen:
        return state.astroMaxTime;
    }
    return std::nullopt;
}

QWidget* row(QWidget* start, QWidget* end)
{
    return FormRows::row(QString(), start, end);
}

} // namespace

// Builds only what does not depend on the event type. The dropdown, the scene field and the
// section get their real values later, from render().
EventConfigurationPage::EventConfigurationPage(
    domain::Schedule schedule, std::optional<domain::ScheduleEntry> entry, QWidget* parent)
    : QWidget(parent)
    , m_schedule(std::move(schedule))
    , m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("EventConfigurationRoute"));
    // The factory reads m_schedule and m_entry when it is called, not when it is passed in, so
    // both have to stay members that are left intact.
    HolderProvider::provideLazily<app::EventConfigurationCubit>(*this, [this] {
        return RegistryProvider::of(*this).getWith<app::EventConfigurationCubit>(m_schedule, m_entry);
    });
    const auto& texts = ContextExtensions::l10n(this);
    m_save = new OmFilledButton(texts.simple_text_constant_save());
    m_save->setObjectName(QStringLiteral("EventConfigurationSaveButton"));
    OmAppBar::Options bar;
    bar.showBackButton = true;
    bar.onBack = [this] {
        // Without a surrounding router the back button does nothing.
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    bar.titleWidget = new OmAppBarTitle(texts.simple_text_constant_event_details(), m_schedule.name().text());
    bar.actions = { m_save };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("EventConfigurationAppBar"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const double gap = 8 * Insets::scale();
    column->addWidget(new VSpace(gap));
    column->addWidget(typeAndScene());
    column->addWidget(new VSpace(gap));
    // Stays empty until buildSection() adds the section. It sits before the stretch, so the
    // section keeps to the top and spare height falls below it.
    m_sectionLayout = new QVBoxLayout;
    m_sectionLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_sectionLayout);
    column->addStretch(1);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("EventConfigurationContainer");
    options.appBar = appBar;
    options.body = new OmPlainScrollArea(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

// The dropdown and the scene field outlive a change of type, as they stand outside the section
// that buildSection() replaces.
QWidget* EventConfigurationPage::typeAndScene()
{
    const auto& texts = ContextExtensions::l10n(this);
    OmDropdownButton<ScheduleEventType>::Items items;
    for (ScheduleEventType type :
        { ScheduleEventType::sunrise, ScheduleEventType::sunset, ScheduleEventType::absoluteTime })
        items.append({ typeText(type, texts), type });
    // absoluteTime is only the starting value; render() sets the type from the state. A choice
    // goes to the cubit and comes back as a new state, which rebuilds the section.
    m_type = new OmDropdownButton<ScheduleEventType>(
        ScheduleEventType::absoluteTime, [this](ScheduleEventType type) { editor()->setType(type); }, items);
    m_type->setObjectName(QStringLiteral("EventConfigurationTypeDropdown"));
    m_type->setFixedWidth(static_cast<int>(OmResponsive::eventConfigurationTypeSelectionWidth(this)));
    m_scene = new OmTextInputField;
    m_scene->setObjectName(QStringLiteral("EventConfigurationSceneField"));
    m_scene->setHintText(texts.simple_text_constant_scenes(1));
    // The name cannot be typed: a tap opens the scene sheet, and render() writes the name of the
    // chosen scene.
    m_scene->lineEdit()->setReadOnly(true);
    m_scene->lineEdit()->addAction(QIcon(OmAppIcon::render(AppIcons::sceneIconDefaultIcon, 20,
                                       currentTheme().scheme(SchemeColor::primary))),
        QLineEdit::TrailingPosition);
    new TapFilter(m_scene->lineEdit(),
        [this] { foundation::fireAndForget(chooseScene(), QStringLiteral("event scene")); });
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(static_cast<int>(12 * Insets::scale()));
    line->addWidget(m_type);
    line->addWidget(m_scene, 1);
    return box;
}

// Qt sends a show event again whenever the page reappears after being hidden, so m_watching keeps
// it to a single watch on the cubit.
void EventConfigurationPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_watching)
        return;
    m_watching = true;
    m_save->setOnPressed([this] { foundation::fireAndForget(save(), QStringLiteral("save event")); });
    HolderProvider::watch<app::EventConfigurationCubit>(
        *this, [this](const app::EventConfigurationState& state) { render(state); });
}

// Brings the widgets in line with the state. The section has to be rebuilt before the loops below,
// because they go through the maps and the day list that buildSection() fills. The offset field is
// left out on purpose: only offsetRow() and offsetDone() write it, so rendering does not replace a
// half-typed "-" with "0".
void EventConfigurationPage::render(const app::EventConfigurationState& state)
{
    // render() can run again while the location dialog is open and the state still asks for it;
    // the flag prevents a second dialog.
    if (state.shouldShowLocationDialog() && !m_askingForLocation)
        foundation::fireAndForget(askForLocation(), QStringLiteral("event location"));
    m_save->setEnabled(state.canSave());
    m_type->setValue(state.eventType);
    m_scene->setText(state.selectedScene ? state.selectedScene->name().text() : QString());
    // m_builtType starts empty, so the first render always builds a section. Later ones rebuild
    // only on a change of type, which keeps the offset field and its focus while typing alters the
    // state.
    if (m_builtType != state.eventType)
        buildSection(state.eventType);
    // Only the fields of the current section are in the map: one for a time of day, two for
    // sunrise or sunset.
    for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) {
        const auto time = shownTime(state, it.key());
        it.value()->setText(time ? time->timeString() : noTime);
    }
    const QMap<TimeConfigurationType, bool> active { { TimeConfigurationType::notEarlierThen,
                                                         state.isMinTimeConfigActive },
        { TimeConfigurationType::notLaterThen, state.isMaxTimeConfigActive } };
    // windowRow() enters the switch and the field under the same key, so each lookup in
    // m_windowFields finds its partner. For a time of day both maps are empty and nothing happens
    // here.
    for (auto it = m_windowSwitches.cbegin(); it != m_windowSwitches.cend(); ++it) {
        it.value()->setValue(active.value(it.key()));
        m_windowFields.value(it.key())->setActive(active.value(it.key()));
    }
    for (WeekdayButton* day : m_days)
        day->setChosen(state.selectedWeekdays.contains(day->day()));
}

// Replaces everything below the type row. The stored pointers are dropped first, since they lead
// into the old section, and the row builders called below enter the new widgets.
void EventConfigurationPage::buildSection(ScheduleEventType type)
{
    m_builtType = type;
    m_times.clear();
    m_windowSwitches.clear();
    m_windowFields.clear();
    m_days.clear();
    // Stays null for a time of day, so offsetField() returns null then; only offsetRow() sets it.
    m_offset = nullptr;
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    // Puts a divider above each row, the first one included, which also sets the section off from
    // the type row.
    const auto add = [column](QWidget* part) {
        column->addWidget(new OmDivider);
        column->addWidget(part);
    };
    if (type == ScheduleEventType::absoluteTime) {
        add(timeRow());
    } else {
        add(offsetRow());
        add(windowRow(TimeConfigurationType::notEarlierThen));
        add(windowRow(TimeConfigurationType::notLaterThen));
    }
    add(weekdaysRow());
    // deleteLater() keeps the old section alive until control returns to the event loop, so a
    // handler of one of its widgets that is still on the stack can finish. Qt takes the widget out
    // of the layout when it is destroyed.
    if (m_section)
        m_section->deleteLater();
    m_section = section;
    m_sectionLayout->addWidget(section);
}

QWidget* EventConfigurationPage::timeRow()
{
    auto* label = FormRows::text(QStringLiteral("EventConfigurationTimeLabel"),
        ContextExtensions::l10n(this).simple_text_constant_time());
    return row(label, timeFieldFor(TimeConfigurationType::absTime));
}

// The field takes its text from the state once, when the row is built. From then on the typed text
// leads, and offsetDone() tidies it at the end.
QWidget* EventConfigurationPage::offsetRow()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* labels = new QWidget;
    auto* column = new QVBoxLayout(labels);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(4 * Insets::scale()));
    column->addWidget(FormRows::text(QString(), texts.simple_text_constant_time_offset_minutes()));
    auto* range = new OmLabel(
        QStringLiteral("± %1 %2").arg(largestOffset).arg(texts.simple_text_constant_minute_short()),
        OmTextExtension::smallText);
    column->addWidget(range);
    m_offset = new OmTextInputField;
    m_offset->setObjectName(QStringLiteral("EventConfigurationOffsetField"));
    m_offset->setFixedWidth(100);
    m_offset->lineEdit()->setAlignment(Qt::AlignCenter);
    // Four characters are enough for a minus sign and three digits.
    m_offset->setMaxLength(4);
    const LimitRangeTextInputFormatter limit(-largestOffset, largestOffset, 0);
    // The pattern matches an optional minus, an optional point and then digits, each part possibly
    // missing, so a lone "-" on the way to "-15" also matches.
    m_offset->setFormatters({ allowOnly(QStringLiteral("^-?\\.?\\d*")),
        [limit](const TextEditValue& oldValue, const TextEditValue& newValue) {
            return limit.formatEditUpdate(oldValue, newValue);
        } });
    // Set before the change handler is attached, so filling the field does not count as typing and
    // is not sent back to the cubit.
    m_offset->setText(QString::number(editor()->state().offsetMinutes));
    m_offset->setOnChanged([this](const QString& text) { offsetTyped(text); });
    m_offset->setOnSubmitted([this](const QString& text) { offsetDone(text); });
    // Leaving the field ends the input just as submitting does, so offsetDone() also runs when the
    // user simply taps elsewhere.
    m_offset->setSubmitOnFocusLoss(true);
    return row(labels, m_offset);
}

// Runs on each edit, so the cubit follows while the user types. The field itself is not rewritten
// here: after "-" the cubit is given 0 while the field still shows "-".
void EventConfigurationPage::offsetTyped(const QString& text)
{
    editor()->setOffset(offsetOf(text));
}

// Ends the input by showing the offset that the cubit holds, not the typed text. With "007" the
// cubit is given 7, and if it keeps that value the field changes to "7".
void EventConfigurationPage::offsetDone(const QString& text)
{
    editor()->setOffset(offsetOf(text));
    m_offset->setText(QString::number(editor()->state().offsetMinutes));
}

// Builds one bound of the window around sunrise or sunset: a switch and the time it turns on. Call
// it only with the two window types, as anything other than notEarlierThen is labelled as the
// later bound.
QWidget* EventConfigurationPage::windowRow(TimeConfigurationType type)
{
    const auto& texts = ContextExtensions::l10n(this);
    const bool earliest = type == TimeConfigurationType::notEarlierThen;
    // The switch starts off; render() sets it from the state. Flipping it only tells the cubit,
    // which decides whether the bound is active.
    auto* toggle = new OmToggleSwitch(
        false, false, [this, type](bool on) { editor()->setTimeConfigActive(on, type); });
    toggle->setObjectName(earliest ? QStringLiteral("EventConfigurationNotEarlierSwitch")
                                   : QStringLiteral("EventConfigurationNotLaterSwitch"));
    m_windowSwitches.insert(type, toggle);
    // The wrapper lets render() enable or disable the time together with its switch, while m_times
    // still holds the bare field for the text.
    auto* field = new EnabledArea(timeFieldFor(type));
    m_windowFields.insert(type, field);
    auto* start = new QWidget;
    auto* line = new QHBoxLayout(start);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(static_cast<int>(12 * Insets::scale()));
    line->addWidget(toggle);
    line->addWidget(FormRows::text(QString(),
        earliest ? texts.event_configuration_not_earlier_than()
                 : texts.event_configuration_not_later_than()));
    return row(start, field);
}

// Creates the field and enters it in m_times, which is how render() finds it. Use each type once
// per section: a second field of the same type would take the first one's place in the map and the
// first would no longer be updated.
OmTextInputField* EventConfigurationPage::timeFieldFor(TimeConfigurationType type)
{
    auto* field = new OmTextInputField;
    // The name ends in the enumerator's number, so reordering TimeConfigurationType changes the
    // object names.
    field->setObjectName(QStringLiteral("EventConfigurationTimeField_%1").arg(static_cast<int>(type)));
    field->setFixedWidth(100);
    field->lineEdit()->setReadOnly(true);
    field->lineEdit()->setAlignment(Qt::AlignCenter);
    field->setText(noTime);
    // As the field is read-only, its time changes only through the picker that a tap opens.
    new TapFilter(field->lineEdit(),
        [this, type] { foundation::fireAndForget(chooseTime(type), QStringLiteral("event time")); });
    m_times.insert(type, field);
    return field;
}

QWidget* EventConfigurationPage::weekdaysRow()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* label = FormRows::text(QString(), texts.simple_text_constant_weekdays());
    auto* days = new QWidget;
    auto* line = new QHBoxLayout(days);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(static_cast<int>(8 * Insets::scale()));
    line->addStretch(1);
    for (int number = 1; number <= 7; ++number) {
        // The result is dereferenced unchecked, so weekdayFromIndex() must yield a day for each
        // number from 1 to 7.
        const domain::Weekday day = *domain::weekdayFromIndex(number);
        auto* button = new WeekdayButton(day, EventTexts::shortDay(day, texts));
        // A click only reports the day to the cubit; whether the button looks chosen is settled by
        // render() from selectedWeekdays.
        connect(button, &QAbstractButton::clicked, this, [this, day] { editor()->selectWeekday(day); });
        line->addWidget(button);
        m_days.append(button);
    }
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(
        0, static_cast<int>(8 * Insets::scale()), 0, static_cast<int>(8 * Insets::scale()));
    layout->addWidget(label, 1);
    layout->addWidget(days, 2);
    return box;
}

// Saves through the cubit unless the time is already taken, in which case it only warns and leaves
// the event unsaved.
QCoro::Task<> EventConfigurationPage::save()
{
    const QPointer<EventConfigurationPage> self(this);
    // A shared pointer of its own keeps the cubit alive across the awaits, even if the page is
    // destroyed meanwhile.
    const auto holder = editor();
    if (holder->state().timeAlreadyInUse()) {
        const auto& texts = ContextExtensions::l10n(this);
        const QString title = texts.simple_text_constant_caution();
        const QString text = texts.event_configuration_time_already_in_use_warning();
        // The texts are captured by value, so the builder does not depend on this coroutine's
        // locals when it is called.
        std::function<QWidget*()> build = [title, text] {
            return new OmAlertDialog(title, text, OmButtonData<bool> {}, std::nullopt, AppIcons::warning);
        };
        auto warning = showOmDialog<bool>(this, std::move(build));
        co_await std::move(warning);
        // Nothing of the page is used after this dialog, so this path needs no check of self.
        co_return;
    }
    m_save->setLoading(true);
    // Captures the cubit and not the page, so the work itself does not rely on the page still
    // being there.
    FailureReporting::Work saving = [holder] { return holder->saveConfiguration(); };
    auto running = FailureReporting::run(QPointer<QWidget>(this), saving);
    const bool saved = co_await std::move(running);
    // The page may have been closed during the save; the button and the snack bar are then left
    // alone.
    if (!self)
        co_return;
    // Reset before the result is looked at, so the button also leaves its loading state after a
    // failed save.
    m_save->setLoading(false);
    if (saved)
        OmSnackBar::showDone(this, ContextExtensions::l10n(this).snackbar_changes_saved_title(),
            holder->state().schedule.name().text());
}

// Closing the sheet without a tap yields no scene, and the one selected before stays.
QCoro::Task<> EventConfigurationPage::chooseScene()
{
    const QPointer<EventConfigurationPage> self(this);
    auto choosing = EventSceneSheet::open(this, editor()->state().selectedScene);
    const std::optional<domain::LightScene> chosen = co_await std::move(choosing);
    if (self && chosen)
        editor()->setSelectedScene(*chosen);
}

QCoro::Task<> EventConfigurationPage::chooseTime(TimeConfigurationType type)
{
    const QPointer<EventConfigurationPage> self(this);
    // The picker opens at the time the field shows, or at 00:00 while it shows "--:--".
    const foundation::Time start = shownTime(editor()->state(), type).value_or(foundation::Time(0, 0));
    std::function<QWidget*()> build = [start] { return new TimePickerDialog(start); };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    auto picking = showOmDialog<int>(this, std::move(build), std::move(options));
    const std::optional<int> picked = co_await std::move(picking);
    // An empty result means that the dialog ended without a time; the state then stays as it was.
    if (!self || !picked)
        co_return;
    // The cubit has the last word on the time: when it returns false, the hint below is shown.
    if (editor()->setSelectedTime(TimePickerDialog::timeOf(*picked), type))
        co_return;
    const auto& texts = ContextExtensions::l10n(this);
    const QString title = texts.simple_text_constant_notice();
    const QString text = texts.event_configuration_time_hint();
    std::function<QWidget*()> hint
        = [title, text] { return new OmHintDialog(title, text, false, QStringLiteral("OK")); };
    auto showing = showOmDialog<bool>(this, std::move(hint));
    co_await std::move(showing);
}

// QCoro tasks start running at once, so the flag is already set when the call in render() returns,
// before the dialog has an answer.
QCoro::Task<> EventConfigurationPage::askForLocation()
{
    const QPointer<EventConfigurationPage> self(this);
    m_askingForLocation = true;
    auto asking = showLocationDialog(this);
    const bool located = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared before setType(), so a render that follows the change of type no longer counts as
    // having a dialog open.
    m_askingForLocation = false;
    if (!located)
        editor()->setType(ScheduleEventType::absoluteTime);
}

// Looked up on each call instead of being stored. Code that needs the cubit beyond the life of the
// page must hold on to the returned pointer, as save() does.
std::shared_ptr<app::EventConfigurationCubit> EventConfigurationPage::editor() const
{
    return HolderProvider::read<app::EventConfigurationCubit>(*this);
}

} // namespace ui
