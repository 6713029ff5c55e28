/*
 * Runs the input details page for push-button couplers and sensors against the simulated
 * controller, comparing the widgets with the exact writes that reach it. A test opens a device by
 * the id of one of its logical devices, takes a request mark, changes a function or the outputs,
 * waits until the traffic is quiet and then compares. Button presses arrive through a separate
 * event socket, and the shared event cubit shows which ids are subscribed. Widgets are looked up
 * again after changes, because entries, tiles and dropdowns may be rebuilt when the inputs are
 * read anew.
 */
#include "group_details_fixture.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "presentation/quorvane_session/input_management/input_details_page/change_user_description_dialog.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_configuration.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_details_page.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/controller/automation_state.h"
#include "support/controller/simulated_event_socket.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Json = test::ResourceStore::Json;

// Counts how often widgets of one objectName are shown anywhere in the program while it lives.
class ShowCount : public QObject
{
public:
    // The name is compared when a widget is shown, so a widget has to have its objectName by then
    // to be counted.
    explicit ShowCount(QString key)
        : m_key(std::move(key))
    {
        // A filter on the application object sees the events of widgets in any window, also of
        // those created later. Qt drops the filter when this object is destroyed, so counting ends
        // with its scope.
        qApp->installEventFilter(this);
    }

    // Counts show events and not widgets: one that is hidden and shown again counts twice.
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_key)
            ++shown;
        // False lets the event go on to its receiver, so counting changes nothing in the program.
        return false;
    }

private:
    QString m_key;
};

// Adds the input details page and a source of button events to the group fixture, whose log-in,
// inputs tab and request helpers it uses unchanged. The time scale is passed through so that a
// derived fixture can run at another speed.
class InputDetailsPageTest : public test::GroupDetailsFixture
{
protected:
    explicit InputDetailsPageTest(double timeScale = 0.05)
        : GroupDetailsFixture(timeScale)
    {
    }

    void SetUp() override
    {
        GroupDetailsFixture::SetUp();
        events = std::make_unique<test::SimulatedEventSocket>(
            QHostAddress(controllerIp()), test::TestCertificate::primary(), 1234);
    }

    // The details of the device that holds `logicalId`, opened as the overview opens them; with
    // `pressed`, as after that push-button was pressed.
    void openDetails(const QString& logicalId, const std::optional<QString>& pressed = std::nullopt,
        std::optional<QSize> window = std::nullopt)
    {
        ASSERT_NO_FATAL_FAILURE(openInputsTab());
        // The size is set before the push, so the page chooses between the phone and the wide
        // layout when it opens and not by a later resize.
        if (window)
            resizeWindow(*window);
        ASSERT_NO_FATAL_FAILURE(pushDetails(logicalId, pressed));
        // On a phone the settings page of a pressed button covers the details at once.
        if (window && pressed)
            return;
        // The page exists before its inputs have been read, so both are awaited; the order of the
        // two tests matters, as details() is null at first.
        ASSERT_TRUE(waitUntil([this] { return details() && !details()->inputs().isEmpty(); }, 10s));
        settle(300);
    }
    // Pushes the details as the overview does, on the open inputs tab, without waiting for the inputs.
    void pushDetails(const QString& logicalId, const std::optional<QString>& pressed = std::nullopt)
    {
        const auto physical = ui::HolderProvider::read<app::GetPhysicalDevicesCubit>(*sessionRoot());
        foundation::fireAndForget(physical->getDevices());
        std::optional<domain::PhysicalDeviceValue> device;
        // Sensors and switches are both searched, since the caller names a logical device and not
        // its kind. For example k1a leads to the coupler that holds it, and ms1 to the
        // multi-sensor.
        ASSERT_TRUE(waitUntil([&] {
            const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&physical->state());
            for (const domain::PhysicalDeviceSet* set : { &loaded->sensors, &loaded->switches }) {
                for (const domain::PhysicalDeviceValue& held : loaded ? *set : domain::PhysicalDeviceSet()) {
                    if (held->logicalDeviceIds().contains(logicalId))
                        device = held;
                }
            }
            return device.has_value();
        }));
        std::optional<domain::BasicSwitch> button;
        // The route takes the button itself, not its id. Without `pressed` it stays empty and the
        // page opens as after a plain tap in the overview.
        if (pressed) {
            for (const auto& held : registry.get<domain::LogicalDeviceRepository>()->getDevices({ *pressed }))
                button = *held.as<domain::BasicSwitch>();
        }
        // The fixture shares the cubit with the route and keeps it alive, so tests can still ask
        // for the subscribed ids after the page is gone.
        eventHolder = registry.get<app::EventManagementCubit>();
        inputsRouter()->push(ui::PageRouteInfo(ui::routes::inputDetails,
            std::make_shared<const ui::InputDetailsRouteArgs>(*device, eventHolder, button)));
    }
    ui::InputDetailsPage* details() const
    {
        return find<ui::InputDetailsPage>(QStringLiteral("InputDetailsPage"));
    }
    QStringList entryNames() const
    {
        QStringList names;
        // The entries are numbered from 0, and the first number without a widget ends the loop: a
        // coupler with four inputs stops at inputDeviceEntry_4.
        for (int index = 0; auto* entry = find(QStringLiteral("inputDeviceEntry_") + QString::number(index));
             ++index)
            names.append(entry->findChild<ui::OmLabel*>(QStringLiteral("DeviceInstanceText"))->text());
        return names;
    }
    // Picks the push-button function `steps` entries below (negative: above) the current one, by keyboard.
    void stepFunction(int steps)
    {
        // The dropdown is looked up at each step, because the key press of the step before may
        // have led to a new one.
        auto* choice
            = find<ui::OmDropdownButton<domain::SwitchFunction>>(QStringLiteral("SwitchFunctionDropdown"));
        ASSERT_TRUE(choice);
        choice->setFocus();
        QTest::keyClick(choice, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        // Each call sends one key and hands on the rest: 3 becomes 2, then 1, which makes three
        // presses of Down, and -2 becomes -1 for two of Up. `steps` must not be 0, since that also
        // sends one Up.
        if (steps > 1 || steps < -1)
            stepFunction(steps > 0 ? steps - 1 : steps + 1);
    }
    // Opens the side sheet of the outputs, changes the ticks of the rows titled `names` and closes it.
    void toggleOutputs(const QString& sheetKey, const QStringList& names)
    {
        tap(find(QStringLiteral("AddOutputButton")));
        ASSERT_TRUE(waitUntil([&] { return find(sheetKey) != nullptr; }));
        // Gives the sheet time to finish opening before its rows are clicked.
        settle(400);
        for (const QString& name : names)
            ASSERT_NO_FATAL_FAILURE(tapRow(name));
        // Closing is part of the change: the tests look for the writes after the sheet has been
        // closed, not after each tick. The sheet is found again by its key, as the ticks may have
        // altered it.
        QTest::keyClick(find(sheetKey), Qt::Key_Escape);
    }
    void tapRow(const QString& name)
    {
        for (int index = 0; auto* row = find(QStringLiteral("SelectedOutputTile_") + QString::number(index));
             ++index) {
            auto* title = row->findChild<ui::OmLabel*>(QStringLiteral("AssignTileTitleText"));
            if (title && title->text() == name) {
                // The click goes to the title, and it flips the tick whatever its state was. A
                // name given to toggleOutputs() is therefore ticked or unticked depending on what
                // was assigned before.
                QTest::mouseClick(title, Qt::LeftButton);
                settle(150);
                return;
            }
        }
        // Reached when no row has this title. The failure is fatal, so toggleOutputs() stops there
        // and leaves the sheet open.
        FAIL() << "no row " << name.toStdString();
    }
    // The names on the output tiles.
    QStringList shownOutputs() const
    {
        QStringList names;
        // Hidden tiles are left out. The names come in the order of the widget tree, which need
        // not be the order in which the outputs were picked.
        for (auto* title : root().findChildren<ui::OmLabel*>(QStringLiteral("AssignedOutputTileTitle"))) {
            if (title->isVisible())
                names.append(title->text());
        }
        return names;
    }
    // Requests since `mark` that are not reads.
    QStringList writesSince(qsizetype mark) const
    {
        QStringList writes;
        for (const QString& line : requestsSince(mark)) {
            // The lines begin with the method, so the prefix is enough to drop the reads, whose
            // number and order the tests leave open.
            if (!line.startsWith(u"GET"))
                writes.append(line);
        }
        return writes;
    }
    ui::OmSnackBarMessenger& snackBars() const { return *ui::OmOverlayLayer::of(&root())->messenger(); }
    // Needs a snack bar on show, because the labels are searched inside the current one.
    QStringList snackBarTexts() const
    {
        QStringList texts;
        for (const char* part : { "OmSnackBarTitle", "OmSnackBarMessage" }) {
            auto* label = snackBars().current()->findChild<ui::OmLabel*>(QLatin1String(part));
            // A missing part gives an empty string, so the result has two entries in any case and
            // a comparison shows which one is absent.
            texts.append(label ? label->text() : QString());
        }
        return texts;
    }
    // Task modules the application created, named "new" in place of their ids.
    static QStringList newModulesMasked(QStringList lines)
    {
        // Only ids made of "n" and digits are masked. A module that a test put there itself, such
        // as "tmb", keeps its id and can be told from those made during the test.
        static const QRegularExpression created(QStringLiteral("taskmodules/n[0-9]+"));
        for (QString& line : lines)
            line.replace(created, QStringLiteral("taskmodules/new"));
        return lines;
    }
    // The id of the entry named `name` in the controller's list at `path`.
    QString idNamed(const char* path, const char* key, const std::string& name) const
    {
        // A missing list becomes an empty object and then an empty array, so the search ends
        // without a match instead of throwing.
        const Json listed = controller->resources().get(QLatin1String(path)).value_or(Json::object());
        for (const Json& entry : listed.value(key, Json::array())) {
            if (entry.value("name", "") == name)
                return QString::fromStdString(entry.value("id", ""));
        }
        // The text in place of an id makes a failed comparison say which name was not found.
        return QStringLiteral("none named ") + QString::fromStdString(name);
    }
    // The sensor functions of a light group on the controller.
    struct Automation
    {
        QString lightSensors;
        QString lightControl;
        QString presenceControl;
    };
    Automation automationOf(const std::string& group) const
    {
        // The three resources are found by names that end in the group's name: for "Office" the
        // first is "lightsensorgroup for group Office".
        return { idNamed(
                     "rest/devices/controls/sensors/groups", "groups", "lightsensorgroup for group " + group),
            idNamed("rest/devices/taskmodules", "modules", "automaticlightcontrol for group " + group),
            idNamed("rest/devices/taskmodules", "modules", "motionsensorcontrol for group " + group) };
    }
    void pushButtonState(const QString& switchId, const QString& state)
    {
        // Both places are filled in one call: k1b and Pressed give
        // {"url":"rest/devices/controls/switches/k1b","buttonState":"Pressed"}.
        events->pushText(QStringLiteral(R"({"url":"rest/devices/controls/switches/%1","buttonState":"%2"})")
                             .arg(switchId, state));
    }

    // Owned by the fixture and made anew for each test in SetUp(), so events of one test cannot
    // reach the next.
    std::unique_ptr<test::SimulatedEventSocket> events;
    // Set by pushDetails() and null before that, so tests may use it only after the details have
    // been pushed.
    std::shared_ptr<app::EventManagementCubit> eventHolder;
};

TEST_F(InputDetailsPageTest, aCouplerListsItsTerminalsAndColoursAPressedButtonUntilItIsReleased)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    // Naming k1a alone is enough to list the whole coupler, as the page shows the physical device
    // with its four inputs.
    EXPECT_EQ(entryNames(),
        QStringList({ "Input 1 (Terminal 4)", "Input 2 (Terminal 5)", "Input 3 (Terminal 6)",
            "Input 4 (Terminal 7)" }));
    EXPECT_TRUE(find(QStringLiteral("InputDetailsInputConfiguration")));
    EXPECT_FALSE(find(QStringLiteral("ChangeUserDescriptionButton")));
    shoot(QStringLiteral("input_details_wide"));

    // An event sent before the page has subscribed could be missed, so the subscription is awaited
    // first.
    ASSERT_TRUE(waitUntil([this] { return eventHolder->subscribedIds().contains(QStringLiteral("k1b")); }));
    pushButtonState(QStringLiteral("k1b"), QStringLiteral("Pressed"));
    // The whole set is compared, so another button that lit up with k1b would make the wait fail.
    ASSERT_TRUE(waitUntil([this] { return details()->pressed() == QSet<QString>({ "k1b" }); }));
    pushButtonState(QStringLiteral("k1b"), QStringLiteral("Released"));
    ASSERT_TRUE(waitUntil([this] { return details()->pressed().isEmpty(); }));
}

// The multi-sensor lists its light and its presence function; while they cannot be read, the page tells the
// failure instead of claiming that the device has no functions. The login's whole configuration holds the
// sensor: it is forgotten, so that the page has to read it.
TEST_F(InputDetailsPageTest, aMultiSensorListsBothFunctionsAndAFailedReadIsNoEmptyDevice)
{
    const QString motion = QStringLiteral("rest/devices/controls/sensors/ms2");
    ASSERT_NO_FATAL_FAILURE(openInputsTab());
    registry.get<infra::IDeviceRestApi>()->invalidateSensor(QStringLiteral("ms2"));
    controller->failFirst("GET", motion, 500, 2);
    ASSERT_NO_FATAL_FAILURE(pushDetails(QStringLiteral("ms1")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }));
    // Waits for the end of the traffic, since a tile that claims an empty device might otherwise
    // still appear after the check.
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(5));
    EXPECT_EQ(find(QStringLiteral("NoInputFunctionsTile")), nullptr);
    EXPECT_TRUE(details()->inputs().isEmpty());

    inputsRouter()->pop();
    // The old page has to be gone before the next push, or the wait below could find it instead of
    // the new one.
    ASSERT_TRUE(waitUntil([this] { return details() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pushDetails(QStringLiteral("ms1")));
    // This time the reads succeed, so the inputs arrive. It shows that the failure was not kept as
    // an empty result.
    ASSERT_TRUE(waitUntil([this] { return details() && !details()->inputs().isEmpty(); }, 10s));
    settle(300);
    // One physical device gives two entries, although it was opened by the id of its light sensor
    // only.
    EXPECT_EQ(entryNames(), QStringList({ "Daylight harvesting", "Presence detection" }));
    EXPECT_EQ(find(QStringLiteral("NoInputFunctionsTile")), nullptr);
}

TEST_F(InputDetailsPageTest, aSceneFunctionEmptiesTheOutputsAndSwitchesTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    auto* choice
        = find<ui::OmDropdownButton<domain::SwitchFunction>>(QStringLiteral("SwitchFunctionDropdown"));
    ASSERT_TRUE(choice);
    const qsizetype mark = requestMark();
    choice->setFocus();
    // End jumps to the last function of the list, which has to be the scene function for this test
    // to work.
    QTest::keyClick(choice, Qt::Key_End);
    // The message box takes the place of the outputs: the button now calls scenes and has none
    // assigned yet.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("NoScenesMessageBox")) != nullptr; }))
        << requestsSince(mark).join(u'\n');
    // Changing the function must reach the controller too, so a page that merely switched its
    // display would fail here.
    EXPECT_TRUE(requestsSince(mark).filter(QStringLiteral("k1a")).size() > 0)
        << requestsSince(mark).join(u'\n');
}

TEST_F(InputDetailsPageTest, theDescriptionTakesTwentyFiveCharactersAndShowsAsSubtitle)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("ms1")));
    // The description is changed from the settings behind the app bar's first action, hence index
    // 0.
    tap(find(QStringLiteral("InputDetailsAppBar"))->findChild<QWidget*>(ui::OmAppBar::actionKey(0)));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ChangeUserDescriptionButton")) != nullptr; }));
    settle(300);
    tap(find(QStringLiteral("ChangeUserDescriptionButton")));
    ASSERT_TRUE(waitUntil(
        [this] { return find<ui::ChangeUserDescriptionDialog>(QStringLiteral("OmDialog")) != nullptr; }));
    auto* dialog = find<ui::ChangeUserDescriptionDialog>(QStringLiteral("OmDialog"));
    auto* save = dialog->findChild<ui::OmTonalButton*>(QStringLiteral("SaveButton"));
    // Nothing has been edited yet, so there is nothing to save.
    EXPECT_FALSE(save->isEnabled());
    QLineEdit* edit = dialog->field()->lineEdit();
    // The first row raises the message and the second, one character shorter, must clear it again.
    // An empty description is accepted, unlike an empty group name.
    const struct
    {
        QString text;
        std::optional<QString> message;
    } rows[] = {
        { QString(26, u'x'), QStringLiteral("The entered name is too long") },
        { QString(25, u'x'), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const auto& row : rows) {
        // The old text is removed by key presses, so that the last row ends with an empty field as
        // it would for a user.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, row.text);
        EXPECT_EQ(dialog->field()->errorText(), row.message) << row.text;
        EXPECT_EQ(save->isEnabled(), !row.message) << row.text;
    }
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("North window"));
    // Taken after the typing, so the text found below belongs to the save.
    const qsizetype mark = requestMark();
    tap(save);
    ASSERT_TRUE(waitUntil(
        [this] { return find<ui::ChangeUserDescriptionDialog>(QStringLiteral("OmDialog")) == nullptr; }));
    // The text is searched in the whole log, whatever request carries it.
    EXPECT_TRUE(requestsSince(mark).join(u'\n').contains(QStringLiteral("North window")))
        << requestsSince(mark).join(u'\n');
}

TEST_F(InputDetailsPageTest, onAPhoneAPressedButtonOpensItsSettingsOnceAndAWideWindowSplitsInstead)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a"), QStringLiteral("k1c"), QSize(600, 800)));
    // The three entries are the overview, the details and the settings, which the pressed button
    // opened by itself.
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 3; }));
    EXPECT_EQ(inputsStack().value(2), ui::routes::inputSettings);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("InputSettingsAppBar")) != nullptr; }));
    shoot(QStringLiteral("input_settings_phone"));
    inputsRouter()->pop();
    // After going back, time passes in which the details could push the settings a second time for
    // the same button. The stack must still hold two entries.
    settle(500);
    EXPECT_EQ(inputsStack().size(), 2);
    EXPECT_EQ(entryNames().size(), 4);
    // The icon marks the entry whose settings stand beside the list. On a phone they are a page of
    // their own, so no entry carries it.
    EXPECT_FALSE(find(QStringLiteral("NavigationIcon")));
}

TEST_F(InputDetailsPageTest, onAWideWindowAnEntryTapMovesTheSelectionAndPushesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a"), QStringLiteral("k1c")));
    settle(300);
    // The settings stand beside the list here, so a pressed button adds no third page to the
    // stack.
    EXPECT_EQ(inputsStack().size(), 2);
    ASSERT_TRUE(find(QStringLiteral("inputDeviceEntry_2")));
    // Entry 2 is the third input, the one of k1c, so the page opened on the pressed button instead
    // of the first entry.
    ASSERT_TRUE(waitUntil([this] {
        return find(QStringLiteral("inputDeviceEntry_2"))
            ->findChild<QWidget*>(QStringLiteral("NavigationIcon"));
    }));
    tap(find(QStringLiteral("inputDeviceEntry_0")));
    ASSERT_TRUE(waitUntil([this] {
        // The entry is searched at each poll and may be missing for a moment while the list is
        // rebuilt, hence the null check.
        auto* entry = find(QStringLiteral("inputDeviceEntry_0"));
        return entry && entry->findChild<QWidget*>(QStringLiteral("NavigationIcon"));
    }));
    // The selection moved within the page, so going back once still leads to the overview.
    EXPECT_EQ(inputsStack().size(), 2);
}

// A write the controller refuses leaves the page usable: the error shows in the snack bar and the inputs are
// read again, so the configuration shows what the controller holds.
TEST_F(InputDetailsPageTest, aRefusedWriteShowsTheErrorAndTheStoredConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    auto* choice
        = find<ui::OmDropdownButton<domain::SwitchFunction>>(QStringLiteral("SwitchFunctionDropdown"));
    ASSERT_TRUE(choice);
    // The value is kept as a copy, because the dropdown it comes from may be gone when it is
    // compared.
    const std::optional<domain::SwitchFunction> stored = choice->value();
    // Choosing the scene function makes the application create a scene caller with this request,
    // so refusing it stops the change halfway.
    controller->failFirst("POST", QStringLiteral("rest/devices/scenes/scenecallers"), 500);
    const qsizetype mark = requestMark();
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_End);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }))
        << requestsSince(mark).join(u'\n');
    // The error can show while the inputs are still being read again, so the checks wait for that
    // to end.
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(5));
    // The read has to be one since the mark; it proves that the value below comes from the
    // controller and is not left over on the page.
    EXPECT_FALSE(
        requestsSince(mark).filter(QStringLiteral("GET rest/devices/controls/switches/k1a")).isEmpty())
        << requestsSince(mark).join(u'\n');
    // The inputs have been read again since, so the dropdown is looked up anew instead of using
    // the earlier pointer.
    choice = find<ui::OmDropdownButton<domain::SwitchFunction>>(QStringLiteral("SwitchFunctionDropdown"));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->value(), stored);
    // The header must not stay on the scene function that was refused.
    EXPECT_FALSE(find(QStringLiteral("NoScenesMessageBox")));
    tap(find(QStringLiteral("inputDeviceEntry_1")));
    EXPECT_TRUE(waitUntil([this] {
        auto* entry = find(QStringLiteral("inputDeviceEntry_1"));
        return entry && entry->findChild<QWidget*>(QStringLiteral("NavigationIcon"));
    })) << "the entries take taps again";
}

// With the plug-and-play function on the controller (its broadcast touch-dim module), choosing a function
// removes that module before the button's own is written and says so once: the next write finds nothing to
// remove.
TEST_F(InputDetailsPageTest, aFunctionChoiceFirstEndsPlugAndPlayAndSaysSoOnce)
{
    const Json office { { "id", "g1" }, { "name", "Office" }, { "url", "rest/devices/lights/groups/g1" } };
    // The module goes in twice, as the short entry of the list and as the full resource. Its input
    // is the broadcast address, which is what sets it apart from the module of a single button.
    controller->resources().addListed(QStringLiteral("rest/devices/taskmodules"), "modules", "moduleCount",
        { { "active", true }, { "id", "tmb" }, { "name", "Broadcast touch dim" }, { "type", "touchdim" },
            { "url", "rest/devices/taskmodules/tmb" } },
        test::withTaskModuleDefaults({ { "input", "/rest/devices/controls/switches/broadcast" },
            { "outputs", Json::array({ office }) }, { "links", Json::array() }, { "type", "touchdim" } }));
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    // Made after the page has opened and kept to the end of the test, so it covers both function
    // changes below.
    ShowCount plugAndPlayBars(QStringLiteral("PlugAndPlayInformationSnackBar"));
    qsizetype mark = requestMark();
    stepFunction(1);
    ASSERT_TRUE(waitUntil([this] {
        return snackBars().current()
            && snackBars().current()->objectName() == u"PlugAndPlayInformationSnackBar";
    })) << requestsSince(mark).join(u'\n');
    EXPECT_EQ(snackBarTexts(),
        QStringList({ "Plug & play button function deactivated",
            "Please configure all buttons with the desired function." }));
    EXPECT_TRUE(snackBars().current()->findChild<QWidget*>(QStringLiteral("OmSnackBarCloseButton")));
    // The snack bar appears before the writes are complete, so the list of writes is compared only
    // once the traffic has ended.
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    // The order counts: the broadcast module is deleted before the button's own is created. The
    // module is then filled step by step, with its dim mode before its input.
    EXPECT_EQ(newModulesMasked(writesSince(mark)),
        QStringList({ "DELETE rest/devices/taskmodules/tmb",
            R"(POST rest/devices/taskmodules {"name":"LMS Quorvane DALI Key 4; Instance 0","type":"touchdim"})",
            R"(PUT rest/devices/taskmodules/new {"dimMode":"DimNone"})",
            R"(PUT rest/devices/taskmodules/new {"input":"/rest/devices/controls/switches/k1a"})" }));

    // In this second change the broadcast module is already gone. What is deleted now is the
    // module the first change made, and the new mark keeps the two lists apart.
    mark = requestMark();
    stepFunction(1);
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    EXPECT_EQ(newModulesMasked(writesSince(mark)),
        QStringList({ "DELETE rest/devices/taskmodules/new",
            R"(POST rest/devices/taskmodules {"name":"LMS Quorvane DALI Key 4; Instance 0","type":"touchdim"})",
            R"(PUT rest/devices/taskmodules/new {"input":"/rest/devices/controls/switches/k1a"})" }));
    // Both changes are finished here, so a second information bar would have been counted.
    EXPECT_EQ(plugAndPlayBars.shown, 1);
}

// A plug-and-play push-button given a new function and then two groups keeps both: the groups go into the
// module the function change made, and no later step of the assignment deletes or replaces that module.
TEST_F(InputDetailsPageTest, aPlugAndPlayButtonKeepsTheGroupsAssignedAfterItsFunctionChanged)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("dc1")));
    stepFunction(1);
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    // The id is looked up once the function change has ended and before the groups are assigned.
    // It is the module that has to survive the assignment.
    const QString module = idNamed("rest/devices/taskmodules", "modules", "Entrance left");

    const qsizetype mark = requestMark();
    // One visit to the sheet ticks two groups, so their writes follow each other closely.
    ASSERT_NO_FATAL_FAILURE(toggleOutputs(
        QStringLiteral("GroupSelectionSideSheet"), { QStringLiteral("Office"), QStringLiteral("Entrance") }));
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));

    // The module is neither deleted nor made anew while the groups are written.
    const QStringList modules = writesSince(mark).filter(QStringLiteral(" rest/devices/taskmodules"));
    // The space at the end of the pattern limits it to posts to the collection, which create a
    // module. A post to one module's own address has a slash there and is allowed.
    EXPECT_EQ(modules.filter(QRegularExpression(QStringLiteral("^DELETE|^POST rest/devices/taskmodules "))),
        QStringList())
        << modules.join(u'\n');
    // Read under the id from before the assignment. Had the module been replaced, this would be an
    // empty object and the checks below would fail.
    const Json held = controller->resources()
                          .get(QStringLiteral("rest/devices/taskmodules/") + module)
                          .value_or(Json::object());
    EXPECT_EQ(held.value("input", ""), "/rest/devices/controls/switches/dc1");
    EXPECT_EQ(held.value("outputs", Json::array()).size(), 2u) << held.dump();
    // Office was ticked first, yet the tiles show Entrance first, so the order does not follow the
    // ticks.
    EXPECT_EQ(shownOutputs(), QStringList({ "Entrance", "Office" }));
}

// A sensor's group sheet writes to the groups whose tick changed and to no other: joining the office group
// puts the light sensor into the office's light-sensor group and completes the office's sensor functions;
// moving it on to the entrance takes it out of the office's and does the same for the entrance.
TEST_F(InputDetailsPageTest, aSensorsGroupSheetWritesOnlyTheChangedGroups)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("ms1")));
    // Lets the page finish its own requests, so that the mark below starts from a quiet state.
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    EXPECT_TRUE(find(QStringLiteral("NoGroupsMessageBox")));
    // The place for the id stays open, as the same request is expected once for the office and
    // once for the entrance, with different groups.
    const QString join = QStringLiteral(
        R"(POST rest/devices/controls/sensors/groups/%1 {"deviceUrl":"/rest/devices/controls/sensors/ms1"})");
    const QString pause = QStringLiteral(R"(PUT rest/devices/taskmodules/%1 {"active":false})");

    qsizetype mark = requestMark();
    ASSERT_NO_FATAL_FAILURE(
        toggleOutputs(QStringLiteral("GroupSelectionSideSheet"), { QStringLiteral("Office") }));
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    // The ids are looked up after the traffic has ended, so that a resource set up along the way
    // would be found too.
    const Automation office = automationOf("Office");
    // First the sensor joins the light-sensor group. Then the office's light control gets the
    // scene s1 with its memory switched off, and both of the office's functions are set inactive.
    EXPECT_EQ(writesSince(mark),
        QStringList({ join.arg(office.lightSensors),
            QStringLiteral(R"(POST rest/devices/taskmodules/%1 {"sceneUrl":"/rest/devices/scenes/s1"})")
                .arg(office.lightControl),
            QStringLiteral(
                R"(PUT rest/devices/taskmodules/%1 {"scene":{"id":"s1","sceneMemory":{"active":false}}})")
                .arg(office.lightControl),
            pause.arg(office.lightControl), pause.arg(office.presenceControl) }));
    EXPECT_EQ(shownOutputs(), QStringList({ "Office" }));

    mark = requestMark();
    // The taps flip the ticks: Office was assigned and is cleared, Entrance is newly ticked. Both
    // names are therefore needed to move the sensor.
    ASSERT_NO_FATAL_FAILURE(toggleOutputs(
        QStringLiteral("GroupSelectionSideSheet"), { QStringLiteral("Office"), QStringLiteral("Entrance") }));
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    const Automation entrance = automationOf("Entrance");
    // Leaving comes before joining, so the sensor is not in two light-sensor groups at once. For
    // the entrance just the two pauses follow, without the scene requests the office needed.
    EXPECT_EQ(writesSince(mark),
        QStringList({ QStringLiteral("DELETE rest/devices/controls/sensors/groups/%1?deviceId=ms1")
                          .arg(office.lightSensors),
            join.arg(entrance.lightSensors), pause.arg(entrance.lightControl),
            pause.arg(entrance.presenceControl) }));
    EXPECT_EQ(shownOutputs(), QStringList({ "Entrance" }));
}

// Closing the scene sheet writes the button's new scene to its scene caller. A refused write leaves the
// entries usable and shows the scenes the controller holds.
TEST_F(InputDetailsPageTest, closingTheSceneSheetWritesTheScenesAndARefusalShowsTheStoredOnes)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    auto* choice
        = find<ui::OmDropdownButton<domain::SwitchFunction>>(QStringLiteral("SwitchFunctionDropdown"));
    ASSERT_TRUE(choice);
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_End);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("NoScenesMessageBox")) != nullptr; }));
    // The caller is created by the function change, so its id can be looked up only after those
    // writes have ended.
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    const QString caller
        = idNamed("rest/devices/scenes/scenecallers", "callers", "LMS Quorvane DALI Key 4; Instance 0");
    qsizetype mark = requestMark();
    ASSERT_NO_FATAL_FAILURE(
        toggleOutputs(QStringLiteral("SceneSelectionSideSheet"), { QStringLiteral("Bright") }));
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    // The scene is added to the existing caller with a single request; no new caller is made.
    EXPECT_EQ(writesSince(mark),
        QStringList({ QStringLiteral(
            R"(POST rest/devices/scenes/scenecallers/%1 {"sceneUrl":"rest/devices/scenes/s1"})")
                          .arg(caller) }));
    EXPECT_EQ(shownOutputs(), QStringList({ "Bright" }));
    shoot(QStringLiteral("input_details_scenes"));

    // The path is a pattern here: [^?]+ stands for the caller's id, and the escaped question mark
    // is the literal one before the query.
    controller->failFirst(
        "DELETE", QStringLiteral("rest/devices/scenes/scenecallers/[^?]+\\?sceneId=s1"), 500);
    mark = requestMark();
    // The same tap as before now clears the tick, so closing the sheet asks the controller to take
    // the scene away.
    ASSERT_NO_FATAL_FAILURE(
        toggleOutputs(QStringLiteral("SceneSelectionSideSheet"), { QStringLiteral("Bright") }));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }))
        << requestsSince(mark).join(u'\n');
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(8));
    // Shows that the removal was tried. Without this check, a sheet that wrote nothing would also
    // leave "Bright" on show.
    EXPECT_FALSE(writesSince(mark).filter(QStringLiteral("DELETE")).isEmpty())
        << writesSince(mark).join(u'\n');
    // The controller still holds the scene, so the tile has to be there although the tick was
    // cleared.
    EXPECT_EQ(shownOutputs(), QStringList({ "Bright" }));
    tap(find(QStringLiteral("inputDeviceEntry_1")));
    EXPECT_TRUE(waitUntil([this] {
        auto* entry = find(QStringLiteral("inputDeviceEntry_1"));
        return entry && entry->findChild<QWidget*>(QStringLiteral("NavigationIcon"));
    })) << "the entries take taps again";
}

// The 500 ms of the rule at their real length.
class InputDetailsLiveEventsTest : public InputDetailsPageTest
{
protected:
    // With the scale at 1.0 the waits below last as long as they say, which the comparison with
    // the 500 ms needs; the other tests here run at 0.05.
    InputDetailsLiveEventsTest()
        : InputDetailsPageTest(1.0)
    {
    }
};

TEST_F(InputDetailsLiveEventsTest, aQuickReturnKeepsTheLiveEventsAndLeavingForGoodEndsThemOnce)
{
    ASSERT_NO_FATAL_FAILURE(openDetails(QStringLiteral("k1a")));
    // The coupler has four inputs, and the counts below are only meaningful once each of them is
    // subscribed.
    ASSERT_TRUE(waitUntil([this] { return eventHolder->subscribedIds().size() == 4; }));
    settle(300);
    qsizetype mark = requestMark();
    coverTopPage();
    // The page is covered for 200 ms, well below the 500. The 800 ms after its return then go past
    // the time at which the events would have ended if the return had not stopped that.
    settle(200);
    uncoverTopPage();
    settle(800);
    EXPECT_EQ(eventHolder->subscribedIds().size(), 4) << requestsSince(mark).join(u'\n');

    mark = requestMark();
    inputsRouter()->pop();
    settle(300);
    // 300 ms after leaving, the events are still on, as the limit has not passed yet.
    EXPECT_EQ(eventHolder->subscribedIds().size(), 4);
    ASSERT_TRUE(waitUntil([this] { return eventHolder->subscribedIds().isEmpty(); }));
    // Leaves time for a second unsubscribe request to appear before they are counted.
    settle(700);
    // One request covers the four ids; leaving must not send one for each input.
    EXPECT_EQ(requestsSince(mark).filter(QStringLiteral("unsubscribe")).size(), 1)
        << requestsSince(mark).join(u'\n');
}

} // namespace
