/*
 * Offers the scene icons in a dropdown and paints the chosen one on the closed face. The entries,
 * their pictures and their keys are all built from sceneIcons(), so an item's index is also the
 * icon's position in that list. A choice, whether by the user or through pick(), arrives as the
 * activated signal, whose handler stores the icon and then tells the callback. paintEvent() reads
 * the stored icon back.
 */
#include "presentation/scenes/scene_icon_dropdown.h"

#include "application/light_management/scene_management/scene_icon.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

namespace {

const QString itemKeyPrefix = QStringLiteral("CreateSceneIconDropdownItem_");
constexpr double iconSide = 25;

} // namespace

QList<AppIcons> SceneIconDropdown::sceneIcons()
{
    QList<AppIcons> icons;
    for (const app::SceneIcon& icon : app::SceneIcon::sceneIconsList())
        icons.append(SceneIconAppIcon::appIcon(icon));
    return icons;
}

SceneIconDropdown::SceneIconDropdown(std::function<void(AppIcons)> onChosen, QWidget* parent)
    : OmDropdownButton<int>(std::nullopt, {}, items(),
        ContextExtensions::l10n().simple_text_constant_symbol(), false, true, true, parent)
{
    setObjectName(QStringLiteral("CreateSceneIconDropdown"));
    setIconSize(QSize(static_cast<int>(iconSide), static_cast<int>(iconSide)));
    const QList<AppIcons> icons = sceneIcons();
    const QColor tint = currentTheme().scheme(SchemeColor::primary);
    for (int index = 0; index < icons.size(); ++index) {
        setItemIcon(index, QIcon(OmAppIcon::render(icons[index], iconSide, tint, devicePixelRatioF())));
        // This data is what indexOfKey() searches. The entries carry empty text, so the accessible
        // name has to be set separately.
        setItemData(index, itemKeyPrefix + AppIconsPath::name(icons[index]), Qt::UserRole);
        setItemData(index, AppIconsPath::name(icons[index]), Qt::AccessibleTextRole);
    }
    // The face keeps showing the hint: the list has no current item.
    connect(this, &QComboBox::activated, this, [this, icons, onChosen = std::move(onChosen)](int index) {
        // pick() passes its index on unchecked, so the -1 that indexOfKey() gives for an unknown
        // key ends here.
        if (index < 0 || index >= icons.size())
            return;
        m_chosen = icons[index];
        // With the current item cleared, m_chosen is what remembers the choice. setCurrentIndex()
        // does not emit activated, so the handler is not entered again.
        setCurrentIndex(-1);
        if (onChosen)
            onChosen(icons[index]);
    });
}

int SceneIconDropdown::indexOfKey(const QString& key) const
{
    return findData(key, Qt::UserRole);
}

void SceneIconDropdown::pick(int index)
{
    Q_EMIT activated(index);
}

OmDropdownButton<int>::Items SceneIconDropdown::items()
{
    Items entries;
    const QList<AppIcons> icons = sceneIcons();
    for (int index = 0; index < icons.size(); ++index)
        entries.append({ QString(), index });
    return entries;
}

void SceneIconDropdown::paintEvent(QPaintEvent* event)
{
    OmDropdownButton<int>::paintEvent(event);
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    const QFontMetricsF metrics(theme.text(OmTextExtension::dropdownText).font());
    const double hintWidth
        = metrics.horizontalAdvance(ContextExtensions::l10n().simple_text_constant_symbol());
    const AppIcons shown = m_chosen.value_or(AppIcons::sceneIconDefaultIcon);
    const QPixmap icon
        = OmAppIcon::render(shown, iconSide, theme.scheme(SchemeColor::primary), devicePixelRatioF());
    // The icon sits 8 pixels after the hint, centred in the height less 2: at a height of 51 its
    // top is (51 - 2 - 25) / 2 = 12.
    painter.drawPixmap(QPointF(hintWidth + 8, (height() - 2 - iconSide) / 2), icon);
}

} // namespace ui
