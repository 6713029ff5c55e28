/*
 * Checks the schedules tab, its details page and the event form from the user's side, after two
 * plain tests of the text and tile width functions. The usual path is openSchedulesTab,
 * openDetails and, for an event, openNewEvent; the form is then filled through chooseType,
 * pickTime, chooseScene and the weekday buttons. Tiles and rows are looked up again as needed,
 * because the tab and the details page make them anew. What was saved is read from the requests
 * after a mark or from the controller's store. Index 0 is Workdays (ss1) and index 1 is Weekend
 * (ss2).
 */
#include "scenes_screen_fixture.h"
#include "tile_count.h"

#include "l10n/app_localizations.h"
#include "presentation/scenes/centered_wrap.h"
#include "presentation/scenes/scene_overview_page.h"
#include "presentation/scenes/schedules/event_configuration_page.h"
#include "presentation/scenes/schedules/event_texts.h"
#include "presentation/scenes/schedules/schedule_overview_tab.h"
#include "presentation/scenes/schedules/schedule_tile.h"
#include "presentation/scenes/schedules/weekday_button.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

using app::ScheduleEventType;
using app::TimeConfigurationType;
using domain::Weekday;
using Json = test::ResourceStore::Json;

TEST(EventTexts, weekdaysAndOffsetsReadAsRangesAndSignedMinutes)
{
    const auto& texts = ui::ContextExtensions::l10n();
    // The whole week, Monday to Friday and Friday to Sunday turn into ranges, in whatever order
    // the days are given. The other sets here are listed in the order given, so Sat, Sun and Sun,
    // Sat differ, and Monday to Thursday is spelled out although its days follow one another.
    const struct
    {
        domain::Weekdays days;
        QString text;
    } days[] = {
        { { Weekday::sun, Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri,
              Weekday::sat },
            QStringLiteral("Mon - Sun") },
        { { Weekday::fri, Weekday::thu, Weekday::wed, Weekday::tue, Weekday::mon },
            QStringLiteral("Mon - Fri") },
        { { Weekday::sun, Weekday::fri, Weekday::sat }, QStringLiteral("Fri - Sun") },
        { { Weekday::sat, Weekday::sun }, QStringLiteral("Sat, Sun") },
        { { Weekday::sun, Weekday::sat }, QStringLiteral("Sun, Sat") },
        { { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu },
            QStringLiteral("Mon, Tues, Wed, Thurs") },
    };
    for (const auto& row : days)
        EXPECT_EQ(ui::EventTexts::weekdays(row.days, texts), row.text);
    const struct
    {
        int offset;
        QString text;
    } offsets[] = {
        { 15, QStringLiteral("+15 min.") },
        { 1, QStringLiteral("+1 min.") },
        { 0, QStringLiteral("0 min.") },
        { -45, QStringLiteral("-45 min.") },
    };
    for (const auto& row : offsets) {
        // The window times 21:00 and 16:00 are the same in all rows, so the text must come from
        // the offset and not from them.
        const auto event = domain::ScheduleEvent::astro(
            domain::AstroEventType::sunset, { 21, 0 }, { 16, 0 }, row.offset, { Weekday::mon });
        EXPECT_EQ(ui::EventTexts::time(event, texts), row.text);
    }
    // An absolute time reads as hour and minute padded to two digits: 7 and 5 give 07:05.
    EXPECT_EQ(ui::EventTexts::time(domain::ScheduleEvent::absoluteTime({ 7, 5 }, { Weekday::mon }), texts),
        QStringLiteral("07:05"));
}

TEST(ScheduleOverviewTab, tilesTakeAThirdOrHalfOfTheWidthWithoutTheWrapPadding)
{
    // The padding is taken off before the width is divided: (900 - 150) / 3 = 250, (800 - 150) / 2
    // = 325 and (1280 - 180) / 3 = 366.67. The last row is the exception, where a 600 by 400
    // window gives the tile the full 600 and the padding of 50 is left out.
    const struct
    {
        QSizeF window;
        double wrapPadding;
        double width;
    } rows[] = {
        { { 900, 1000 }, 150, 250 },
        { { 800, 1000 }, 150, 325 },
        { { 1280, 900 }, 180, 1100.0 / 3 },
        { { 600, 400 }, 50, 600 },
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(ui::ScheduleOverviewTab::tileWidth(row.window, row.wrapPadding), row.width)
            << row.window.width();
}

// Counts the layouts asked for by the widgets inside the one of that name.
class LayoutRequestCount : public QObject
{
public:
    // A filter on the application sees the events of all widgets before they are delivered, so the
    // counter needs no pointer to the tab and can start before the tab exists.
    explicit LayoutRequestCount(QString inside)
        : m_inside(std::move(inside))
    {
        qApp->installEventFilter(this);
    }
    ~LayoutRequestCount() override { qApp->removeEventFilter(this); }

    int asked = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            // Starts at the parent, so a request of the named widget itself is not counted. The
            // walk stops at the first ancestor of that name, which keeps one event from counting
            // twice.
            for (QObject* up = watched->parent(); up; up = up->parent()) {
                if (up->objectName() == m_inside) {
                    ++asked;
                    break;
                }
            }
        }
        // The base class returns false, so the event goes on to its receiver; the counter only
        // watches.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_inside;
};

class SchedulesTest : public test::ScenesScreenFixture
{
protected:
    void openSchedulesTab()
    {
        openScenesTab();
        find<ui::SceneOverviewPage>(QStringLiteral("SceneOverviewRoute"))
            ->tabBar()
            ->bar()
            ->setCurrentIndex(1);
        ASSERT_TRUE(waitUntil([this] { return scheduleTile(1) != nullptr; }));
        // The tab makes its tiles anew when its lists arrive: a long press on a tile about to be replaced
        // would be lost with it.
        ASSERT_TRUE(waitUntilQuiet());
    }
    ui::ScheduleTile* scheduleTile(int index) const
    {
        return find<ui::ScheduleTile>(QStringLiteral("ScheduleTile_%1").arg(index));
    }
    // The tab makes its tiles anew on every change of the selection.
    bool selected(int index) const
    {
        return scheduleTile(index) && scheduleTile(index)->tile()->isSelected();
    }
    // Collects the schedules' ids, not their names, in tile order up to the first missing index.
    QStringList tileNames() const
    {
        QStringList names;
        for (int index = 0; scheduleTile(index); ++index)
            names.append(scheduleTile(index)->schedule().id());
        return names;
    }
    bool sheetShown() const { return find(QStringLiteral("ScheduleOverviewDeleteButton")) != nullptr; }
    void openDetails(int index)
    {
        tap(scheduleTile(index));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ScheduleDetailsRoute")) != nullptr; }));
        settle();
    }
    // Through the row's menu; the page may make its rows anew meanwhile.
    void deleteEvent(int index)
    {
        const QString row = QStringLiteral("ScheduleEventRow_%1").arg(index);
        ASSERT_TRUE(waitUntil([this, row] { return find(row) != nullptr; }));
        tap(find(row)->findChild<QWidget*>(QStringLiteral("ScheduleEventMenuButton")));
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("ScheduleEventDeleteButton")) != nullptr; }));
        find<ui::OmContextMenuEntry>(QStringLiteral("ScheduleEventDeleteButton"))->tap();
    }
    ui::EventConfigurationPage* eventPage() const
    {
        return find<ui::EventConfigurationPage>(QStringLiteral("EventConfigurationRoute"));
    }
    void openNewEvent()
    {
        tap(find(QStringLiteral("FloatingActionButton")));
        ASSERT_TRUE(waitUntil([this] { return eventPage() != nullptr; }));
        settle();
    }
    void chooseType(ScheduleEventType type)
    {
        auto* dropdown = eventPage()->typeDropdown();
        // The enum value is sent as the dropdown's index, so the entries have to stand in the
        // order of ScheduleEventType.
        Q_EMIT dropdown->activated(static_cast<int>(type));
        settle();
    }
    // Picks the time in our picker as a user would: hour, minute, Enter. Returns whether the hint came.
    bool pickTime(TimeConfigurationType type, int hour, int minute)
    {
        QTest::mouseClick(eventPage()->timeField(type)->lineEdit(), Qt::LeftButton);
        // A plain return stands here because ASSERT_TRUE cannot be used in a function with a
        // result. False thus covers both a picker that did not open and a time taken without a
        // hint, and a caller learns from timeText what the field holds.
        if (!waitUntil([this] { return find(QStringLiteral("TimePickerHour")) != nullptr; }))
            return false;
        find<QSpinBox>(QStringLiteral("TimePickerHour"))->setValue(hour);
        find<QSpinBox>(QStringLiteral("TimePickerMinute"))->setValue(minute);
        // Enter confirms the time and closes the picker; a refused time brings up the hint after
        // that.
        QTest::keyClick(find<QSpinBox>(QStringLiteral("TimePickerMinute")), Qt::Key_Return);
        waitUntil([this] { return find(QStringLiteral("TimePickerHour")) == nullptr; });
        settle();
        const bool hinted = find(QStringLiteral("OmHintDialogCloseButton")) != nullptr;
        if (hinted) {
            EXPECT_EQ(visibleText(QStringLiteral("OmDialogSubitle")),
                QStringLiteral(
                    "The configured time is invalid. Please check the times for the time window no "
                    "earlier and no later than."));
            tap(find(QStringLiteral("OmHintDialogCloseButton")));
            waitUntil([this] { return find(QStringLiteral("OmHintDialogCloseButton")) == nullptr; });
        }
        return hinted;
    }
    QString timeText(TimeConfigurationType type) const { return eventPage()->timeField(type)->text(); }
    bool saveEnabled() const { return eventPage()->saveButton()->isEnabled(); }
    void chooseScene(int index)
    {
        QTest::mouseClick(eventPage()->sceneField()->lineEdit(), Qt::LeftButton);
        const QString key = QStringLiteral("EventSceneTile_%1").arg(index);
        ASSERT_TRUE(waitUntil([this, key] { return find(key) != nullptr; }));
        // The tap goes to the title inside the tile. The list closing, seen by the tile going
        // away, is the sign that the scene was taken.
        tap(find(key)->findChild<QWidget*>(QStringLiteral("AssignTileTitleText")));
        ASSERT_TRUE(waitUntil([this, key] { return find(key) == nullptr; }));
        settle();
    }
    ui::WeekdayButton* day(Weekday weekday) const
    {
        return find<ui::WeekdayButton>(
            QStringLiteral("EventWeekdayButton_%1").arg(domain::dayNumber(weekday)));
    }
    QStringList chosenDays() const
    {
        QStringList days;
        // Runs through the day numbers, so the result follows them and not the order of choosing.
        // A missing button is passed over as if it were not chosen.
        for (int number = 1; number <= 7; ++number) {
            auto* button = find<ui::WeekdayButton>(QStringLiteral("EventWeekdayButton_%1").arg(number));
            if (button && button->isChosen())
                days.append(button->text());
        }
        return days;
    }
};

TEST_F(SchedulesTest, theTabOrdersByIdSwitchesTheActiveFlagAndCreatesASceneSequencer)
{
    openSchedulesTab();
    // The relative sequencer ss3 is no schedule.
    EXPECT_EQ(tileNames(), QStringList({ QStringLiteral("ss1"), QStringLiteral("ss2") }));
    EXPECT_EQ(scheduleTile(0)->findChild<ui::OmLabel*>(QStringLiteral("ScheduleTileName"))->text(),
        QStringLiteral("Workdays"));
    EXPECT_TRUE(waitUntil([this] { return !scheduleTile(0)->sceneLabel()->text().isEmpty(); }));
    EXPECT_EQ(scheduleTile(0)->sceneLabel()->text(), QStringLiteral("Morning, Evening"));
    EXPECT_FALSE(scheduleTile(1)->activeSwitch()->value());
    // The expected width comes from the same function the earlier test checks with fixed numbers.
    // The cast below cuts off the fraction, as widget widths are whole pixels: 366.67 would become
    // 366.
    const double expected
        = ui::ScheduleOverviewTab::tileWidth(root().window()->size(), ui::Sizes::wrapPadding());
    EXPECT_EQ(scheduleTile(0)->width(), static_cast<int>(expected));
    shoot(QStringLiteral("schedules_tab"));

    qsizetype mark = requestMark();
    QTest::mouseClick(scheduleTile(1)->activeSwitch()->control(), Qt::LeftButton);
    // The request is what counts here, so the wait is for the first write, and the list must then
    // hold exactly that one.
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    EXPECT_EQ(writesSince(mark), QStringList({ QStringLiteral("PUT rest/devices/taskmodules/ss2") }));
    EXPECT_EQ(lastBody(mark, "PUT", QStringLiteral("rest/devices/taskmodules/ss2"))[QStringLiteral("active")],
        true);

    mark = requestMark();
    tap(find(QStringLiteral("FloatingActionButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogTextField")) != nullptr; }));
    typeInto(find(QStringLiteral("OmDialogTextField")), QStringLiteral("Holidays"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return scheduleTile(2) != nullptr; }));
    EXPECT_EQ(writesSince(mark).value(0), QStringLiteral("POST rest/devices/taskmodules"));
    EXPECT_EQ(lastBody(mark, "POST", QStringLiteral("rest/devices/taskmodules"))[QStringLiteral("type")],
        QStringLiteral("scenesequencer"));
}

// The holder's state and the filter's make one tile area at the first show: one tile per schedule.
TEST_F(SchedulesTest, theFirstShowBuildsEachTileOnce)
{
    // openSchedulesTab would show the tab before the counter exists, so its steps are done here
    // with the counter set up in between.
    openScenesTab();
    const test::TileCount<ui::ScheduleTile> tiles;

    find<ui::SceneOverviewPage>(QStringLiteral("SceneOverviewRoute"))->tabBar()->bar()->setCurrentIndex(1);
    settle();

    // The settling above leaves time for a second build: ss1 and ss2 must give 2, where a repeated
    // build would give 4.
    EXPECT_EQ(tiles.built, 2);
}

// Behind the scenes tab the schedules tab asks for no layout: the tab fade takes its picture of the page
// again whenever something inside does, and the picture of a large installation's page is slow.
TEST_F(SchedulesTest, theHiddenTabAsksForNoLayoutWhileTheScenesTabOpens)
{
    // Set up before the page is opened, so requests from its construction and first show count as
    // well.
    const LayoutRequestCount layouts(QStringLiteral("ScheduleOverviewTab"));

    openScenesTab();
    settle();

    EXPECT_EQ(layouts.asked, 0);
}

TEST_F(SchedulesTest, twoSelectedSchedulesAreDeletedAfterThePluralQuestion)
{
    openSchedulesTab();
    longPress(scheduleTile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    // With a selection a tap toggles and does not open the details, which the check for the
    // details route confirms.
    tap(scheduleTile(1));
    ASSERT_TRUE(waitUntil([this] { return selected(1); }));
    EXPECT_EQ(find(QStringLiteral("ScheduleDetailsRoute")), nullptr);
    // Tapping a selected one takes it out again.
    tap(scheduleTile(1));
    // The tile must be there and unselected; selected() alone is also false while the tab is
    // replacing its tiles.
    ASSERT_TRUE(waitUntil([this] { return scheduleTile(1) && !selected(1); }));
    tap(scheduleTile(1));
    ASSERT_TRUE(waitUntil([this] { return selected(1); }));
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("ScheduleOverviewDeleteButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogConfirm")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Delete schedules"));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogSubitle")),
        QStringLiteral("Are you sure you want to delete 2 schedules?"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("ScheduleOverviewNoSchedulesTile")) != nullptr; }));
    EXPECT_TRUE(waitUntil([this] { return !sheetShown(); }));
    EXPECT_EQ(writesSince(mark),
        QStringList({ QStringLiteral("DELETE rest/devices/taskmodules/ss1"),
            QStringLiteral("DELETE rest/devices/taskmodules/ss2") }));
}

TEST_F(SchedulesTest, theDetailsListTheEventsAndTheOnlyEventGoesOnlyWithItsSchedule)
{
    openSchedulesTab();
    openDetails(0);
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmAppBarTitle"))->text(), QStringLiteral("Workdays"));
    QStringList rows;
    // Puts each row into one string of time, weekdays and scene, so that a single comparison
    // covers content, order and number of the events.
    for (int index = 0; find(QStringLiteral("ScheduleEventRow_%1").arg(index)); ++index) {
        QWidget* row = find(QStringLiteral("ScheduleEventRow_%1").arg(index));
        rows.append(row->findChild<ui::OmLabel*>(QStringLiteral("ScheduleEventTime"))->text() + u'|'
            + row->findChild<ui::OmLabel*>(QStringLiteral("ScheduleEventWeekdays"))->text() + u'|'
            + row->findChild<ui::OmLabel*>(QStringLiteral("ScheduleEventScene"))->text());
    }
    EXPECT_EQ(rows,
        QStringList(
            { QStringLiteral("07:05|Mon - Fri|Morning"), QStringLiteral("+15 min.|Mon - Sun|Evening") }));
    shoot(QStringLiteral("schedule_details"));

    // One of two events goes without a question.
    qsizetype mark = requestMark();
    deleteEvent(1);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ScheduleEventRow_1")) == nullptr; }));
    const QStringList writes = writesSince(mark);
    EXPECT_FALSE(writes.isEmpty());
    // The filtered list equals the full one when each write goes to ss1. The leading space ties
    // the match to the start of the path, right after the method. Paths below ss1 match as well.
    EXPECT_EQ(writes.filter(QStringLiteral(" rest/devices/taskmodules/ss1")), writes);

    // The last one asks for the whole schedule; cancelling keeps both.
    mark = requestMark();
    // Event 0 is the last one left, and it can only go together with its schedule, so the question
    // is about the schedule itself.
    deleteEvent(0);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogCancel")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Delete schedule"));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogSubitle")),
        QStringLiteral("Are you sure you want to delete the schedule?"));
    tap(find(QStringLiteral("OmDialogCancel")));
    settle();
    EXPECT_NE(find(QStringLiteral("ScheduleEventRow_0")), nullptr);
    EXPECT_EQ(writesSince(mark), QStringList());
}

TEST_F(SchedulesTest, aFailedRenameShowsTheStoredNameAgainAndSaysSo)
{
    openSchedulesTab();
    openDetails(0);
    const QString workdays = QStringLiteral("rest/devices/taskmodules/ss1");
    // The lambda has no result, so ASSERT_TRUE may be used in it. It runs twice, once with the
    // write set to fail and once without.
    const auto rename = [this](const QString& name) {
        tap(find(QStringLiteral("ScheduleDetailsSettingsButton"))->findChild<QAbstractButton*>());
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ScheduleRenameButton")) != nullptr; }));
        find<ui::OmContextMenuEntry>(QStringLiteral("ScheduleRenameButton"))->tap();
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogTextField")) != nullptr; }));
        typeInto(find(QStringLiteral("OmDialogTextField")), name);
        tap(find(QStringLiteral("OmDialogConfirm")));
    };
    const auto storedName = [this, workdays] {
        return QString::fromStdString(
            controller->resources().get(workdays).value()["name"].get<std::string>());
    };
    const auto title = [this] { return visibleText(QStringLiteral("OmAppBarTitle")); };

    controller->failFirst("PUT", workdays, 500);
    rename(QStringLiteral("Holidays"));
    // The message is the sign that the refused write has come back. By then the page must have
    // returned to the stored name, and the same rename goes through next because just the first
    // PUT was set to fail.
    ASSERT_TRUE(waitUntil([this] { return !snackBarText(QStringLiteral("OmSnackBarMessage")).isEmpty(); }));
    EXPECT_EQ(title(), QStringLiteral("Workdays"));
    EXPECT_EQ(storedName(), QStringLiteral("Workdays"));

    rename(QStringLiteral("Holidays"));
    EXPECT_TRUE(waitUntil([&storedName] { return storedName() == QStringLiteral("Holidays"); }));
    EXPECT_EQ(title(), QStringLiteral("Holidays"));
}

TEST_F(SchedulesTest, aNewEventStartsEmptyAndTheWindowRefusesTimesOutsideItsOrder)
{
    openSchedulesTab();
    openDetails(1);
    openNewEvent();
    // A new event starts on a fixed time from Monday to Friday, with neither a time nor a scene.
    // As both are missing, Save is off.
    EXPECT_EQ(eventPage()->typeDropdown()->currentText(), QStringLiteral("Time and day of the week"));
    EXPECT_EQ(chosenDays(),
        QStringList({ QStringLiteral("Mon"), QStringLiteral("Tues"), QStringLiteral("Wed"),
            QStringLiteral("Thurs"), QStringLiteral("Fri") }));
    EXPECT_EQ(timeText(TimeConfigurationType::absTime), QStringLiteral("--:--"));
    EXPECT_EQ(eventPage()->sceneField()->text(), QString());
    EXPECT_FALSE(saveEnabled());
    shoot(QStringLiteral("event_time_form"));

    chooseType(ScheduleEventType::sunrise);
    QTest::mouseClick(find<ui::OmToggleSwitch>(QStringLiteral("EventConfigurationNotLaterSwitch"))->control(),
        Qt::LeftButton);
    settle();
    // With sunrise the time 00:00 is refused as the latest time and the field stays at its dashes.
    // 08:00 is accepted and becomes the bound for the earliest time below.
    EXPECT_TRUE(pickTime(TimeConfigurationType::notLaterThen, 0, 0));
    EXPECT_EQ(timeText(TimeConfigurationType::notLaterThen), QStringLiteral("--:--"));
    EXPECT_FALSE(pickTime(TimeConfigurationType::notLaterThen, 8, 0));
    EXPECT_EQ(timeText(TimeConfigurationType::notLaterThen), QStringLiteral("08:00"));
    QTest::mouseClick(
        find<ui::OmToggleSwitch>(QStringLiteral("EventConfigurationNotEarlierSwitch"))->control(),
        Qt::LeftButton);
    settle();
    // The earliest time must lie before the latest: 08:00 against 08:00 is refused, 07:59 is
    // accepted. A refused pick leaves the field unchanged.
    EXPECT_TRUE(pickTime(TimeConfigurationType::notEarlierThen, 8, 0));
    EXPECT_EQ(timeText(TimeConfigurationType::notEarlierThen), QStringLiteral("--:--"));
    EXPECT_FALSE(pickTime(TimeConfigurationType::notEarlierThen, 7, 59));
    EXPECT_EQ(timeText(TimeConfigurationType::notEarlierThen), QStringLiteral("07:59"));
    shoot(QStringLiteral("event_sunrise_form"));
}

// Save shows what a click on it does: while the event cannot be saved it is drawn disabled, not only deaf,
// and the end of a save does not switch it back on.
TEST_F(SchedulesTest, saveLooksUsableExactlyWhileTheEventCanBeSaved)
{
    openSchedulesTab();
    openDetails(1);
    openNewEvent();
    const QColor disabled = ui::currentTheme().color(ui::OmColorExtension::filledButtonDisabledBackground);
    settle(300);
    // Nothing is chosen yet, so this is a picture of the disabled button, and the picture after
    // each step is held against it.
    const QImage disabledPixels = eventPage()->saveButton()->grab().toImage();
    // The steps build on one another, so their order is part of the test: the scene and the time
    // chosen early stay set while the weekdays are cleared and Sunday is added. After the last
    // step Save is off again because the event is stored.
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool usable;
    } rows[] = {
        { "nothing chosen", [] {}, false },
        { "a scene without a time", [this] { chooseScene(0); }, false },
        { "scene and time", [this] { pickTime(TimeConfigurationType::absTime, 19, 30); }, true },
        { "no weekday left",
            [this] {
                // Monday to Friday are chosen from the start, so one tap on each takes it out.
                for (Weekday weekday :
                    { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri })
                    tap(day(weekday));
            },
            false },
        { "Sunday chosen", [this] { tap(day(Weekday::sun)); }, true },
        { "saved", [this] { tap(eventPage()->saveButton()); }, false },
    };
    for (const auto& row : rows) {
        row.act();
        settle(300);
        ui::OmButton* save = eventPage()->saveButton();
        EXPECT_EQ(save->isEnabled(), row.usable) << row.step;
        // Both sides are truth values: colour and picture must match the disabled ones exactly
        // when the event cannot be saved.
        EXPECT_EQ(save->backgroundColor() == disabled, !row.usable) << row.step;
        EXPECT_EQ(save->grab().toImage() == disabledPixels, !row.usable) << row.step;
        // A usable button is not tapped here, as that would save the event before the later steps.
        if (row.usable)
            continue;
        // Taken after the step has settled, so the write of the "saved" step itself lies before
        // the mark and just the extra tap is judged.
        const qsizetype mark = requestMark();
        tap(save);
        settle(100);
        EXPECT_EQ(writesSince(mark), QStringList()) << row.step;
    }
}

// The picker typed as a user types a time: each part as digits over what it shows, Tab between them, Enter.
TEST_F(SchedulesTest, aTimeTypedHourTabMinuteIsTheTimeShown)
{
    openSchedulesTab();
    openDetails(1);
    openNewEvent();
    QTest::mouseClick(eventPage()->timeField(TimeConfigurationType::absTime)->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("TimePickerHour")) != nullptr; }));
    // The keys below go to whichever widget has the focus, so the picker must have taken it before
    // the first digit. This also tests that the hour comes first and that Tab leads to the minute.
    settle();
    const auto type = [](const QString& keys) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    type(QStringLiteral("19"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("TimePickerHour")) == nullptr; }));
    EXPECT_EQ(timeText(TimeConfigurationType::absTime), QStringLiteral("19:30"));
}

TEST_F(SchedulesTest, theOffsetKeepsItsRangeAndALoneMinusStaysUntilEnter)
{
    openSchedulesTab();
    openDetails(1);
    openNewEvent();
    chooseType(ScheduleEventType::sunset);
    ui::OmTextInputField* offset = eventPage()->offsetField();
    // The range is -180 to 180 and a value beyond it is replaced while typing, before Enter: 250
    // shows 180 and -300 shows -180. A lone minus has to stay, or -45 could not be typed, since it
    // starts with one.
    const struct
    {
        QString typed;
        QString shown;
    } rows[] = {
        { QStringLiteral("250"), QStringLiteral("180") },
        { QStringLiteral("-300"), QStringLiteral("-180") },
        { QStringLiteral("-"), QStringLiteral("-") },
        { QStringLiteral("-45"), QStringLiteral("-45") },
    };
    for (const auto& row : rows) {
        typeInto(offset, row.typed);
        EXPECT_EQ(offset->text(), row.shown) << row.typed;
    }
    typeInto(offset, QStringLiteral("-"));
    QTest::keyClick(offset->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(offset->text(), QStringLiteral("0"));
}

TEST_F(SchedulesTest, aTimeInsideAnAstroWindowOnASharedDayIsRefusedAndAFailedSaveKeepsSaveEnabled)
{
    // Workdays also calls Cleaning at sunrise on Mondays between 06:00 and 07:00; its own sunset window
    // (16:00 to 21:00, every day) never holds the morning.
    const QString workdays = QStringLiteral("rest/devices/taskmodules/ss1");
    // The module is changed in a copy and put back before the tab is opened, so that the page
    // reads the added event from the start. Event, scene entry and count have to agree: counted
    // from 0, the entry with index 6 is the seventh, so the count is 7.
    Json module = controller->resources().get(workdays).value();
    module["generalParameters"]["eventing"]["events"].push_back(Json::parse(
        R"({"sunRise": {"max": {"hour": 7, "minute": 0}, "min": {"hour": 6, "minute": 0}, "offset": 0},
            "dayOfWeek": {"value": "1"}})"));
    module["sceneSequence"].push_back(
        Json::parse(R"({"index": 6, "id": "sc3", "name": "Cleaning", "url": "rest/devices/scenes/sc3"})"));
    module["sceneSequenceCount"] = 7;
    controller->resources().set(workdays, std::move(module));
    openSchedulesTab();
    openDetails(0);
    openNewEvent();
    chooseScene(0);
    EXPECT_FALSE(eventPage()->sceneField()->text().isEmpty());
    // A new event is set to Monday to Friday, so 06:30 meets the sunrise window of 06:00 to 07:00
    // on the shared Monday. The form takes the time without a hint and leaves Save on; the
    // conflict is reported on saving.
    EXPECT_FALSE(pickTime(TimeConfigurationType::absTime, 6, 30));
    ASSERT_TRUE(saveEnabled());
    qsizetype mark = requestMark();
    tap(eventPage()->saveButton());
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogTitle")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Attention"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogTitle")) == nullptr; }));
    EXPECT_EQ(writesSince(mark), QStringList());

    // Only on Sunday: no overlap; a refused write keeps Save usable, the next one goes through.
    tap(day(Weekday::mon));
    tap(day(Weekday::tue));
    tap(day(Weekday::wed));
    tap(day(Weekday::thu));
    tap(day(Weekday::fri));
    EXPECT_TRUE(waitUntil([this] { return chosenDays().isEmpty() && !saveEnabled(); }));
    // On Sunday the sunset window still applies, but 06:30 lies outside 16:00 to 21:00.
    tap(day(Weekday::sun));
    ASSERT_TRUE(waitUntil([this] { return saveEnabled(); }));
    EXPECT_EQ(chosenDays(), QStringList({ QStringLiteral("Sun") }));
    controller->failFirst("POST", workdays, 500);
    mark = requestMark();
    tap(eventPage()->saveButton());
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    settle(300);
    EXPECT_TRUE(saveEnabled());
    mark = requestMark();
    // The log starts with its first call, so this one, whose result is not used, has to come
    // before the save.
    snackBarsTakenIn();
    tap(eventPage()->saveButton());
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    settle(300);
    // Saved: the page now holds the stored event, so there is nothing left to save, and says so.
    EXPECT_FALSE(saveEnabled());
    EXPECT_TRUE(
        waitUntil([this] { return snackBarsTakenIn().contains(QStringLiteral("Changes saved: Workdays")); }));
    const QStringList writes = writesSince(mark);
    EXPECT_EQ(writes.filter(u' ' + workdays), writes);
}

TEST_F(SchedulesTest, sunriseWithoutAPositionAsksForItAndACancelledQuestionFallsBackToATimeOnce)
{
    // Latitude and longitude 0 count as no position, which makes the form ask for one.
    controller->resources().set(
        QStringLiteral("rest/system/location"), Json { { "latitude", 0.0 }, { "longitude", 0.0 } });
    openSchedulesTab();
    openDetails(0);
    openNewEvent();
    // The presence of the latitude field shows that the question is open. It is looked up anew at
    // each call, as the dialog comes and goes.
    const auto latitude
        = [this] { return find<ui::OmTextInputFormField>(QStringLiteral("LocationLatitudeField")); };
    chooseType(ScheduleEventType::sunrise);
    ASSERT_TRUE(waitUntil([&latitude] { return latitude() != nullptr; }));
    tap(find(QStringLiteral("OmDialogCancel")));
    ASSERT_TRUE(waitUntil([&latitude] { return latitude() == nullptr; }));
    // Falling back to the fixed time changes the type once more, so a longer wait makes sure that
    // this does not bring the question up again.
    settle(500);
    EXPECT_EQ(latitude(), nullptr);
    EXPECT_EQ(eventPage()->typeDropdown()->currentText(), QStringLiteral("Time and day of the week"));

    // Asked again, a position typed and confirmed keeps Sunrise.
    const qsizetype mark = requestMark();
    chooseType(ScheduleEventType::sunrise);
    ASSERT_TRUE(waitUntil([&latitude] { return latitude() != nullptr; }));
    typeInto(latitude(), QStringLiteral("48.1"));
    typeInto(find(QStringLiteral("LocationLongitudeField")), QStringLiteral("11.5"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([&latitude] { return latitude() == nullptr; }));
    settle(500);
    EXPECT_EQ(latitude(), nullptr);
    EXPECT_EQ(eventPage()->typeDropdown()->currentText(), QStringLiteral("Sunrise"));
    EXPECT_EQ(writesSince(mark, QStringLiteral("rest/system/location")).size(), 1);
    shoot(QStringLiteral("event_sunrise_after_location"));
}

} // namespace
