/*
 * Checks how scene icons turn into stored tags and back, and how they pair with the widget kit's
 * icons. Two tests work on the icon list and fromTag alone. The third also walks the kit's icons
 * and compares names, order and both directions of the mapping, so a scene icon added to just one
 * of the lists makes it fail.
 */
#include "application/light_management/scene_management/scene_icon.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::SceneIcon;
using app::SceneIcons;

TEST(SceneIcon, TagsAreTheNamesAfterSceneIconInLowerCase)
{
    QStringList tags;
    for (const SceneIcon& icon : SceneIcon::sceneIconsList())
        tags.append(icon.tag());
    EXPECT_EQ(tags.join(u','),
        QStringLiteral(
            "automatic,classwork,cleaning,concentration,defaulticon,show,lux,meeting,nightlight,power,"
            "presentation,relaxation,sport"));
}

TEST(SceneIcon, AStoredTagGivesTheFirstIconWhoseNameContainsIt)
{
    const struct
    {
        std::optional<QString> tag;
        SceneIcons icon;
    } cases[] = {
        { QStringLiteral("lux"), SceneIcons::sceneIconLux },
        { QStringLiteral("LUX"), SceneIcons::sceneIconLux },
        { QStringLiteral("light"), SceneIcons::sceneIconNightlight },
        { QStringLiteral("Icon"), SceneIcons::sceneIconAutomatic },
        { QString(), SceneIcons::sceneIconAutomatic },
        { std::nullopt, SceneIcons::sceneIconDefaultIcon },
        { QStringLiteral("moon"), SceneIcons::sceneIconDefaultIcon },
    };
    // Matching ignores case and takes the first hit in list order: "light" is part of
    // sceneIconNightlight, while "Icon" is part of every name and so gives sceneIconAutomatic. A
    // missing tag and an unmatched one such as "moon" give the default icon.
    for (const auto& row : cases)
        EXPECT_EQ(SceneIcon::fromTag(row.tag), SceneIcon(row.icon))
            << qUtf8Printable(row.tag.value_or(QStringLiteral("(none)")));
    // As the first match wins, a tag survives this round trip only while no earlier icon's name
    // contains it; a later icon tagged "light" would come back as Nightlight.
    for (const SceneIcon& icon : SceneIcon::sceneIconsList())
        EXPECT_EQ(SceneIcon::fromTag(icon.tag()), icon) << qUtf8Printable(icon.tag());
}

// The views show each scene icon as the widget kit's icon of the same name; both lists must stay in step.
TEST(SceneIcon, EachIsTheKitsSceneIconOfTheSameNameInTheSameOrder)
{
    QStringList kitSceneIcons;
    for (std::size_t index = 0; index < ui::AppIconsPath::count; ++index) {
        const auto icon = static_cast<ui::AppIcons>(index);
        if (ui::AppIconsPath::isSceneIcon(icon))
            kitSceneIcons.append(ui::AppIconsPath::name(icon));
    }
    QStringList mapped;
    for (const SceneIcon& icon : SceneIcon::sceneIconsList()) {
        mapped.append(ui::AppIconsPath::name(ui::SceneIconAppIcon::appIcon(icon)));
        EXPECT_EQ(ui::AppIconsPath::name(ui::SceneIconAppIcon::appIcon(icon)), icon.name());
        EXPECT_EQ(ui::SceneIconAppIcon::fromAppIcon(ui::SceneIconAppIcon::appIcon(icon)), icon);
    }
    EXPECT_EQ(mapped, kitSceneIcons);
    // A kit icon that is no scene icon falls back to the default-constructed scene icon.
    EXPECT_EQ(ui::SceneIconAppIcon::fromAppIcon(ui::AppIcons::light), SceneIcon());
}

} // namespace
