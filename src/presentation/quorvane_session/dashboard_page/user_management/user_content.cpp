/*
 * Lays out one user as a fixed-height row in its constructor and keeps nothing for later, so
 * another user needs a new widget. The role chosen at the start drives the icon, the optional
 * bubble and the role text.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_content.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>

namespace ui {
namespace {

using domain::UserRole;

constexpr int rowHeight = 100;
// Name and role take 3 parts each and the two gaps between them 1 part each. Of 800 pixels left
// beside the fixed items, that makes 300, 100, 100 and 300 where the minimum widths allow it.
constexpr int textStretch = 3;

OmLabel* shrinkingLabel(const QString& text, const QString& key)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setObjectName(key);
    // Long text is scaled down to fit its share of the row.
    label->setScaleDown(true);
    return label;
}

} // namespace

UserContent::UserContent(const std::optional<domain::User>& user, QWidget* parent)
    : QWidget(parent)
{
    const auto& texts = ContextExtensions::l10n();
    // Without a user the name stays empty too, but the row keeps its shape and height.
    const UserRole role = user ? user->role() : UserRole::controller;
    const bool admin = role == UserRole::admin;
    setFixedHeight(rowHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new HSpace(Insets::lg()));
    row->addWidget(new OmAppIcon(admin ? AppIcons::userAdmin : AppIcons::userController));
    row->addWidget(new HSpace(Insets::lg()));
    const QString name = user ? user->username().text() : QString();
    row->addWidget(shrinkingLabel(name, QStringLiteral("UserTileName")), textStretch);
    row->addStretch(1);
    if (admin)
        row->addWidget(new OmInfoBubble(texts.simple_text_constant_online(), false));
    row->addStretch(1);
    row->addWidget(
        shrinkingLabel(admin ? texts.user_management_role_admin() : texts.user_management_role_controller(),
            QStringLiteral("UserTileRole")),
        textStretch);
    auto* arrow = new OmAppIcon(AppIcons::arrowRight);
    arrow->setColorPick([](const OmTheme& theme) { return theme.color(OmColorExtension::iconActive); });
    row->addWidget(arrow);
    row->addWidget(new HSpace(Insets::lg()));
}

} // namespace ui
