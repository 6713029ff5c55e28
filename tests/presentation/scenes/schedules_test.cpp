#include "scenes_screen_fixture.h"

#include "domain/light_management/schedule/schedule_repository.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/centered_tab_bar.h"
#include "presentation/scenes/centered_wrap.h"
#include "presentation/scenes/scene_overview_page.h"
#include "presentation/scenes/schedules/event_configuration_page.h"
#include "presentation/scenes/schedules/event_texts.h"
#include "presentation/scenes/schedules/schedule_overview_tab.h"
#include "presentation/scenes/schedules/schedule_tile.h"
#include "presentation/scenes/schedules/weekday_button.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/styles/insets.h"
#include "support/run_task.h"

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
        const auto event = domain::ScheduleEvent::astro(
            domain::AstroEventType::sunset, { 21, 0 }, { 16, 0 }, row.offset, { Weekday::mon });
        EXPECT_EQ(ui::EventTexts::time(event, texts), row.text);
    }
    EXPECT_EQ(ui::EventTexts::time(domain::ScheduleEvent::absoluteTime({ 7, 5 }, { Weekday::mon }), texts),
        QStringLiteral("07:05"));
}

TEST(ScheduleOverviewTab, tilesTakeAThirdOrHalfOfTheWidthWithoutTheWrapPadding)
{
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

} // namespace
