/*
 * Opens a dialog with two centred rows of colour circles and writes the tapped colour to the
 * group. show() reads the management holder from the calling widget and hands it, with a guarded
 * pointer to that widget, to the dialog. A tap runs choose(), which starts store() and closes the
 * dialog without waiting for the write. store() therefore works on its own copies and reports
 * through the opener, not through the dialog.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/change_color_dialog.h"

#include "application/light_management/group_management/group_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/color_circle.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_group_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ui {
namespace {

// Rounds to the nearest whole pixel: at a scale of 1.25 a circle of 48 becomes 60 and a gap of 12
// becomes 15.
int scaled(double size)
{
    return static_cast<int>(std::lround(size * Insets::scale()));
}

QWidget* paletteContent(QWidget* firstRow, QWidget* secondRow)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(40 * Insets::scale()));
    column->addWidget(firstRow);
    column->addWidget(new VSpace(Insets::lg()));
    column->addWidget(secondRow);
    return content;
}

} // namespace

ChangeColorDialog::ChangeColorDialog(domain::Group group,
    std::shared_ptr<app::GroupManagementCubit> management, QPointer<QWidget> opener, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().simple_text_constant_choose_color()),
        new QWidget, parent)
    , m_group(std::move(group))
    , m_management(std::move(management))
    , m_opener(std::move(opener))
{
    // The base starts with an empty content widget, filled here because the options call back into
    // this dialog.
    auto* holder = new QVBoxLayout(content());
    holder->setContentsMargins(0, 0, 0, 0);
    // The rows take indexes 0 to 5 and 6 to 11, so the palette must hold at least twelve colours.
    holder->addWidget(paletteContent(paletteRow(0, 6), paletteRow(6, 6)));
}

QWidget* ChangeColorDialog::paletteRow(int first, int count)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaled(circleGap));
    layout->addStretch(1);
    const int diameter = scaled(circleSize);
    for (int index = first; index < first + count; ++index) {
        const QColor color = OmGroupColors::palette()[static_cast<std::size_t>(index)];
        // The colour is captured by value, since the loop variable is gone when the tap comes.
        auto* option = new OmInkWell(
            new ColorCircle(color, diameter), [this, rgba = color.rgba()] { choose(rgba); }, {},
            diameter / 2.0);
        option->setObjectName(QStringLiteral("ColorOption_%1").arg(index));
        layout->addWidget(option);
    }
    layout->addStretch(1);
    return row;
}

void ChangeColorDialog::choose(QRgb color)
{
    // The cast keeps the bit pattern: opaque red, 0xFFFF0000, becomes -65536 as a signed int.
    foundation::fireAndForget(
        store(m_opener, m_management, m_group, static_cast<int>(color)), QStringLiteral("group colour"));
    OmBaseDialog::closeWithResult(this, true);
}

QCoro::Task<> ChangeColorDialog::store(QPointer<QWidget> opener,
    std::shared_ptr<app::GroupManagementCubit> management, domain::Group group, int color)
{
    // Being static with parameters held by value, this coroutine never touches the dialog, which
    // may be destroyed while the write is still running.
    auto storing = management->changeGroupColor(std::move(group), color);
    co_await std::move(storing);
    // The opener may have gone during the wait; the guarded pointer is then null and no message is
    // shown.
    if (opener)
        showGroupUpdateFailure(opener, management->state());
}

QCoro::Task<> ChangeColorDialog::show(QWidget* context, domain::Group group)
{
    auto management = HolderProvider::read<app::GroupManagementCubit>(*context);
    const QPointer<QWidget> opener(context);
    std::function<QWidget*()> builder
        = [group, management, opener] { return new ChangeColorDialog(group, management, opener); };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    options.logLabel = QStringLiteral("change colour");
    auto showing = showOmDialog<bool>(context, std::move(builder), options);
    co_await std::move(showing);
}

} // namespace ui
