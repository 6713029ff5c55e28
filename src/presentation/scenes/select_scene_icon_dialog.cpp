#include "presentation/scenes/select_scene_icon_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_ink_well.h"

#include <QVBoxLayout>

namespace ui {

namespace {

constexpr double iconSize = 70;

} // namespace

SelectSceneIconDialog::SelectSceneIconDialog(QList<AppIcons> icons, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().dialog_select_scene_symbol_title(),
                       ContextExtensions::l10n().dialog_select_scene_symbol_text()),
        new QWidget, parent)
{
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid(icons));
}

QWidget* SelectSceneIconDialog::grid(const QList<AppIcons>& icons)
{
    const auto build = [this, icons](int index) -> QWidget* {
        const AppIcons icon = icons[index];
        auto* well = new OmInkWell(new OmAppIcon(icon, iconSize), [this, icon] {
            OmBaseDialog::closeWithResult(this, QVariant::fromValue(static_cast<int>(icon)));
        });
        well->setObjectName(QStringLiteral("SelectSceneIconDialogIconButton_") + AppIconsPath::name(icon));
        return well;
    };
    OmGridView::Options options;
    options.key = QStringLiteral("SelectSceneIconDialogGrid");
    options.padding = QMargins(16, 16, 16, 16);
    options.scrollable = true;
    return OmGridView::builder(this, build, static_cast<int>(icons.size()), iconSize, options);
}

} // namespace ui
