/*
 * Converts between icon values, their names and short tags through one name table indexed by the
 * enumerator's value.
 */
#include "application/light_management/scene_management/scene_icon.h"

#include <array>

namespace app {
namespace {

// Must keep the order of `SceneIcons`, because `name()` uses the enumerator as index.
constexpr std::array<QStringView, 13> names { u"sceneIconAutomatic", u"sceneIconClasswork",
    u"sceneIconCleaning", u"sceneIconConcentration", u"sceneIconDefaultIcon", u"sceneIconShow",
    u"sceneIconLux", u"sceneIconMeeting", u"sceneIconNightlight", u"sceneIconPower", u"sceneIconPresentation",
    u"sceneIconRelaxation", u"sceneIconSport" };

constexpr QStringView namePrefix = u"sceneIcon";

} // namespace

SceneIcon::SceneIcon(SceneIcons icon)
    : m_icon(icon)
{
}

SceneIcon SceneIcon::fromTag(const std::optional<QString>& tag)
{
    if (!tag)
        return SceneIcon();
    // The first match wins, so list order matters. Each icon's own `tag()` leads back to it, as no
    // earlier name contains that tag.
    for (const SceneIcon& icon : sceneIconsList()) {
        if (icon.name().toLower().contains(tag->toLower()))
            return icon;
    }
    return SceneIcon();
}

const QList<SceneIcon>& SceneIcon::sceneIconsList()
{
    // Built once on first use; the returned reference stays valid afterwards.
    static const QList<SceneIcon> icons = [] {
        QList<SceneIcon> all;
        for (std::size_t index = 0; index < names.size(); ++index)
            all.append(SceneIcon(static_cast<SceneIcons>(index)));
        return all;
    }();
    return icons;
}

QString SceneIcon::name() const
{
    return names.at(static_cast<std::size_t>(m_icon)).toString();
}

QString SceneIcon::tag() const
{
    // For "sceneIconLux" the nine prefix characters are cut, leaving "Lux", then "lux".
    return name().mid(namePrefix.size()).toLower();
}

QString SceneIcon::toString() const
{
    return QStringLiteral("SceneIcon(") + name() + u')';
}

} // namespace app
