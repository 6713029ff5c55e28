/*
 * Drives the location dialog over a logged-in dashboard against a simulated controller. openAt
 * puts a position on the controller, logs in, reloads the location service and opens the dialog;
 * the tests then type coordinates or have them looked up, and leave by the confirm button or
 * Escape. What counts is the answer the dialog gives, the requests that reached the controller and
 * the coordinates the service holds afterwards. Lookup results and write failures have to be
 * arranged before the step that meets them.
 */
#include "dashboard_fixture.h"

#include "domain/light_management/location/location_service.h"
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/show_location_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "support/run_task.h"

#include <QLineEdit>

namespace {

using domain::LocationCoords;
using Json = test::ResourceStore::Json;

class LocationDialogTest : public test::DashboardFixture
{
protected:
    // Logged in to a controller that stands at `stored`, with the dialog open over the dashboard tab.
    void openAt(LocationCoords stored)
    {
        // The resource has to be in place before the login and the reload, so that the service
        // already holds the position when the dialog opens.
        controller->resources().set(QStringLiteral("rest/system/location"),
            Json { { "latitude", stored.latitude() }, { "longitude", stored.longitude() } });
        logInToDashboard();
        // ASSERT macros need a function that returns void, and a failure here leaves only openAt,
        // not the test that called it.
        ASSERT_FALSE(test::runTask(registry.get<domain::LocationService>()->reload()).threw());
        // Drops what login and reload sent, so that a later takeRequests lists only what came
        // after the dialog was asked for.
        takeRequests();
        m_answer = std::make_unique<test::Answer<bool>>(
            ui::showLocationDialog(find(QStringLiteral("DashboardRoute"))));
        ASSERT_TRUE(waitUntil([this] { return latitude() != nullptr; }));
    }
    // Null as long as the field is not there or its editor is no QLineEdit; openAt polls on that
    // to see the dialog appear.
    QLineEdit* editorOf(const QString& name) const
    {
        auto* field = find<ui::OmTextInputFormField>(name);
        return field ? qobject_cast<QLineEdit*>(field->editor()) : nullptr;
    }
    QLineEdit* latitude() const { return editorOf(QStringLiteral("LocationLatitudeField")); }
    QLineEdit* longitude() const { return editorOf(QStringLiteral("LocationLongitudeField")); }
    ui::OmDialogConfirmButton* confirm() const
    {
        return find<ui::OmDialogConfirmButton>(QStringLiteral("OmDialogConfirm"));
    }
    void determine() { tap(find(QStringLiteral("LocationDetermineButton"))); }
    // The dialog's answer, once it has closed.
    std::optional<bool> answer()
    {
        // The result of the wait can be ignored: after a timeout the optional is still empty and
        // equals neither true nor false, so the comparison in the test fails.
        waitUntil([this] { return m_answer->value().has_value(); });
        return m_answer->value();
    }

private:
    // Created by openAt, so answer() may be called only after it.
    std::unique_ptr<test::Answer<bool>> m_answer;
};

TEST_F(LocationDialogTest, TypedCoordinatesEnableConfirmOnlyWhenBothAreNumbersInRange)
{
    struct Row
    {
        const char* latitude;
        const char* longitude;
        bool accepted;
    };
    // Point and comma both serve as decimal mark, and the limits 90 and 180 themselves pass. A
    // zero in either field is refused although it lies in range, and so is 4e1, which would be 40
    // if exponents were read.
    const Row rows[] = {
        { "48.1", "11.5", true },
        { "48,1", "11,5", true },
        { "-33.9", "-151.2", true },
        { "90", "180", true },
        { "-90", "-180", true },
        { "+45.", ".5", true },
        { "91", "11.5", false },
        { "-90.5", "11.5", false },
        { "48.1", "180.5", false },
        { "48.1", "0", false },
        { "0.0", "11.5", false },
        { "NaN", "11.5", false },
        { "inf", "11.5", false },
        { "4e1", "11.5", false },
        { "48.1.2", "11.5", false },
        { "48,1,2", "11.5", false },
        { "48.1abc", "11.5", false },
        { "", "11.5", false },
    };
    openAt(LocationCoords(48.5, 11.25));
    EXPECT_EQ(latitude()->text(), QStringLiteral("48.5"));
    EXPECT_EQ(longitude()->text(), QStringLiteral("11.25"));
    EXPECT_FALSE(confirm()->isEnabled()) << "confirm waits for a change";
    // All rows go through the same open dialog, so confirm has to switch both ways and not just
    // once. It is checked only after both fields are typed, as in between they mix two rows.
    for (const Row& row : rows) {
        type(latitude(), QString::fromUtf8(row.latitude));
        type(longitude(), QString::fromUtf8(row.longitude));
        EXPECT_EQ(confirm()->isEnabled(), row.accepted) << row.latitude << " / " << row.longitude;
    }
    EXPECT_EQ(positions->asked, 0);
}

TEST_F(LocationDialogTest, DeterminedPositionFillsBothFieldsAndConfirmWritesIt)
{
    positions->position = LocationCoords(52.52, 13.405);
    openAt(LocationCoords(0.0, 0.0));
    EXPECT_EQ(latitude()->text(), QStringLiteral("0.0"));
    // A lookup that must not happen cannot be waited for, so this gives a wrong one 100 ms to show
    // up.
    QTest::qWait(100);
    EXPECT_EQ(positions->asked, 0) << "opening looks nothing up";
    shoot(QStringLiteral("location_dialog"));

    determine();
    ASSERT_TRUE(waitUntil([this] { return latitude()->text() == QStringLiteral("52.52"); }));
    EXPECT_EQ(longitude()->text(), QStringLiteral("13.405"));
    ASSERT_TRUE(confirm()->isEnabled());
    tap(confirm());
    EXPECT_EQ(answer(), true);
    // The filter would also keep a GET of this path, so the comparison demands exactly one request
    // for the location, the write.
    EXPECT_EQ(takeRequests().filter(QStringLiteral("rest/system/location")),
        QStringList({ QStringLiteral(R"(PUT rest/system/location {"latitude":52.52,"longitude":13.405})") }));
    EXPECT_EQ(registry.get<domain::LocationService>()->state().coords(), LocationCoords(52.52, 13.405));
}

struct AnswerRow
{
    const char* name;
    LocationCoords stored;
    bool lookUp;
    // Status the controller answers the first PUT with; 0 lets the write through.
    int failWrite;
    // True types a new position and confirms it, false leaves with Escape.
    bool confirmTyped;
    bool answer;
};

class LocationDialogAnswerTest : public LocationDialogTest, public ::testing::WithParamInterface<AnswerRow>
{
};

// The answer does not tell whether the user confirmed: Escape over 48.5 / 11.25 gives true, Escape
// over 0.0 / 0.0 gives false, and so does a confirmed write that is refused.
TEST_P(LocationDialogAnswerTest, TellsWhetherTheControllerHoldsAPositionAfterwards)
{
    const AnswerRow& row = GetParam();
    positions->position = LocationCoords(52.52, 13.405);
    if (row.failWrite)
        controller->failFirst("PUT", QStringLiteral("rest/system/location"), row.failWrite);
    openAt(row.stored);
    if (row.lookUp) {
        determine();
        // Confirm becoming usable shows that the lookup has filled the fields; the Escape that
        // follows must then discard what was found.
        ASSERT_TRUE(waitUntil([this] { return confirm()->isEnabled(); }));
    }
    if (row.confirmTyped) {
        type(latitude(), QStringLiteral("47,25"));
        type(longitude(), QStringLiteral("9.5"));
        tap(confirm());
    } else {
        QTest::keyClick(latitude(), Qt::Key_Escape);
    }
    EXPECT_EQ(answer(), row.answer);
    EXPECT_FALSE(ui::OmLoadingOverlay::isVisibleIn(&root()));
    // No row ends in a successful write, so the service has to keep the stored position in each of
    // them.
    EXPECT_EQ(registry.get<domain::LocationService>()->state().coords(), row.stored);
    const QStringList writes = takeRequests().filter(QStringLiteral("PUT rest/system/location"));
    // A refused write still counts as one request; a second would mean that the dialog tried again
    // by itself.
    EXPECT_EQ(writes.size(), row.confirmTyped ? 1 : 0) << writes.join(u'\n');
}

// The row's name becomes part of the test's name, where googletest takes only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Rows, LocationDialogAnswerTest,
    ::testing::Values(
        AnswerRow { "CancelledWithAStoredPosition", LocationCoords(48.5, 11.25), false, 0, false, true },
        AnswerRow {
            "CancelledAfterALookupWithoutAStoredPosition", LocationCoords(0.0, 0.0), true, 0, false, false },
        AnswerRow { "ARefusedWrite", LocationCoords(0.0, 0.0), false, 500, true, false }),
    [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

} // namespace
