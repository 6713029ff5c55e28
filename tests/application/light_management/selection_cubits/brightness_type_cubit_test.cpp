#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/platform/preferences.h"
#include "init/environment_config.h"
#include "support/initialized_registry.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using app::BrightnessTypeCubit;
using domain::Brightness;
using domain::BrightnessType;

TEST(BrightnessTypeNames, StoredTextsMapBackToTheirTypes)
{
    const struct
    {
        const char* text;
        BrightnessType type;
    } cases[] = {
        { "DALI", BrightnessType::dali },
        { "perceivedBrightness", BrightnessType::perceivedBrightness },
        { "lightOutput", BrightnessType::lightOutput },
        { "dali", BrightnessType::perceivedBrightness },
        { "", BrightnessType::perceivedBrightness },
    };
    for (const auto& row : cases)
        EXPECT_EQ(domain::brightnessTypeByTypeString(QString::fromLatin1(row.text)), row.type) << row.text;
    for (const BrightnessType type :
        { BrightnessType::dali, BrightnessType::perceivedBrightness, BrightnessType::lightOutput })
        EXPECT_EQ(domain::brightnessTypeByTypeString(domain::typeString(type)), type);
}

// Each login makes a new holder from the registrations over the one settings file.
class BrightnessTypeCubitTest : public test::InitializedRegistry
{
protected:
    void TearDown() override { Brightness::setType(BrightnessType::perceivedBrightness); }

    // A registry as the next start of the application fills it, over the same settings file.
    std::unique_ptr<foundation::ServiceLocator> nextStart()
    {
        auto next = std::make_unique<foundation::ServiceLocator>();
        const auto filled = test::runTask(init::initGetIt(
            *next, init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini")))));
        EXPECT_TRUE(filled.finished && !filled.threw());
        return next;
    }
};

TEST_F(BrightnessTypeCubitTest, FirstStartShowsPerceivedBrightness)
{
    Brightness::setType(BrightnessType::lightOutput);

    const auto cubit = registry.get<BrightnessTypeCubit>();

    EXPECT_EQ(cubit->state().brightnessType, BrightnessType::perceivedBrightness);
    EXPECT_EQ(Brightness::type(), BrightnessType::perceivedBrightness);
    EXPECT_EQ(cubit->state().toString(),
        QStringLiteral("BrightnessTypeState(brightnessType: BrightnessType.perceivedBrightness)"));
}

TEST_F(BrightnessTypeCubitTest, TheChoiceAppliesAtOnceAndAtTheNextStart)
{
    const auto cubit = registry.get<BrightnessTypeCubit>();
    QStringList published;
    const auto subscription = cubit->stream().listen(
        [&published](const app::BrightnessTypeState& state) { published.append(state.toString()); });

    test::runTask(cubit->setNewBrightnessType(BrightnessType::dali));
    test::runTask(cubit->setNewBrightnessType(BrightnessType::dali));
    test::spinEventLoop();

    EXPECT_EQ(published, QStringList({ "BrightnessTypeState(brightnessType: BrightnessType.dali)" }));
    EXPECT_EQ(Brightness::type(), BrightnessType::dali);
    Brightness::setType(BrightnessType::perceivedBrightness);

    const auto next = nextStart();
    EXPECT_EQ(next->get<BrightnessTypeCubit>()->state().brightnessType, BrightnessType::dali);
    EXPECT_EQ(Brightness::type(), BrightnessType::dali);
    EXPECT_EQ(next->get<domain::Preferences>()->get<QString>(QStringLiteral("LastBrightnessType")),
        QStringLiteral("DALI"));
}

TEST_F(BrightnessTypeCubitTest, AnUnknownStoredTextGivesPerceivedBrightness)
{
    registry.get<domain::Preferences>()->set(QStringLiteral("LastBrightnessType"), QStringLiteral("candela"));

    EXPECT_EQ(
        nextStart()->get<BrightnessTypeCubit>()->state().brightnessType, BrightnessType::perceivedBrightness);
}

} // namespace
