#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The scene icons a user can pick, named and ordered as the widget kit's scene icons, which the views map
// one to one; this layer knows no widget kit.
enum class SceneIcons {
    sceneIconAutomatic,
    sceneIconClasswork,
    sceneIconCleaning,
    sceneIconConcentration,
    sceneIconDefaultIcon,
    sceneIconShow,
    sceneIconLux,
    sceneIconMeeting,
    sceneIconNightlight,
    sceneIconPower,
    sceneIconPresentation,
    sceneIconRelaxation,
    sceneIconSport,
};

// The icon of a scene and the short tag that the controller stores for it ("lux" for sceneIconLux).
class SceneIcon
{
public:
    explicit SceneIcon(SceneIcons icon = SceneIcons::sceneIconDefaultIcon);

    // The first scene icon whose name contains the tag, ignoring case; the default icon when there is no
    // tag or none contains it. An empty tag gives the first icon, as every name contains it.
    static SceneIcon fromTag(const std::optional<QString>& tag);
    // Every scene icon in declaration order: what the icon pickers offer.
    static const QList<SceneIcon>& sceneIconsList();

    SceneIcons icon() const { return m_icon; }
    // "sceneIconLux".
    QString name() const;
    // The name after "sceneIcon", in lower case.
    QString tag() const;

    QString toString() const;
    friend bool operator==(const SceneIcon&, const SceneIcon&) = default;

private:
    SceneIcons m_icon;
};

} // namespace app
