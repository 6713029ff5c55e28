/*
 * Opens the dialogs that create, rename and delete buildings, floors and rooms. The three public
 * coroutines take the same path: they stop if the context is gone, read the overview cubit, choose
 * texts by entity type, and give the dialog a callback that makes the matching cubit call. They
 * then wait for the dialog inside snackBarOnFailure(), which reports an error on the context. The
 * helpers above them hold the choice by type, and each treats whatever is neither building nor
 * floor as a room.
 */
#include "presentation/quorvane_session/building_structure/structure_overview_page/structure_dialogs.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "domain/light_management/name_parameter/structure_entity_name.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/building_structure/structure_overview_page/failure_snack_bar.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

namespace ui {
namespace {

using app::StructureEntityType;

// Gathers the names into the set that the name rule takes. Creating passes no current name,
// renaming passes the name it starts from.
QSet<QString> existingNames(const app::BuildingStructureOverviewCubit& cubit, StructureEntityType type,
    const std::optional<QString>& current)
{
    QSet<QString> names;
    for (const QString& name : cubit.getExistingNames(type, current))
        names.insert(name);
    return names;
}

// The last return serves every remaining type, so a new entity type needs its own branch here and
// in the helpers below, or it is handled as a room.
QString createTitle(const l10n::AppLocalizations& texts, StructureEntityType type)
{
    if (type == StructureEntityType::building)
        return texts.structure_overview_dialog_create_building();
    if (type == StructureEntityType::floor)
        return texts.structure_overview_dialog_create_floor();
    return texts.structure_overview_dialog_create_room();
}

QString renameTitle(const l10n::AppLocalizations& texts, StructureEntityType type)
{
    if (type == StructureEntityType::building)
        return texts.structure_overview_dialog_rename_building();
    if (type == StructureEntityType::floor)
        return texts.structure_overview_dialog_rename_floor();
    return texts.structure_overview_dialog_rename_room();
}

// The title comes first and the text second; showDeleteStructureDialog() unpacks the pair in that
// order.
std::pair<QString, QString> deleteTexts(const l10n::AppLocalizations& texts, StructureEntityType type)
{
    if (type == StructureEntityType::building)
        return { texts.structure_overview_dialog_delete_building_title(),
            texts.structure_overview_dialog_delete_building_subtitle() };
    if (type == StructureEntityType::floor)
        return { texts.structure_overview_dialog_delete_floor_title(),
            texts.structure_overview_dialog_delete_floor_subtitle() };
    return { texts.structure_overview_dialog_delete_room_title(),
        texts.structure_overview_dialog_delete_room_subtitle() };
}

// Not a coroutine itself: it hands back the cubit's own task, which the dialog's callback returns.
// The cubit takes the name first and the parent second, and a building ignores parentId.
QCoro::Task<> create(std::shared_ptr<app::BuildingStructureOverviewCubit> cubit, StructureEntityType type,
    QString parentId, QString name)
{
    if (type == StructureEntityType::building)
        return cubit->createBuilding(std::move(name));
    if (type == StructureEntityType::floor)
        return cubit->createFloor(std::move(name), std::move(parentId));
    return cubit->createRoom(std::move(name), std::move(parentId));
}

// Here the id comes before the name, unlike in create(). Both are strings, so the compiler would
// not notice a swap.
QCoro::Task<> rename(std::shared_ptr<app::BuildingStructureOverviewCubit> cubit, StructureEntityType type,
    QString id, QString name)
{
    if (type == StructureEntityType::building)
        return cubit->renameBuilding(std::move(id), std::move(name));
    if (type == StructureEntityType::floor)
        return cubit->renameFloor(std::move(id), std::move(name));
    return cubit->renameRoom(std::move(id), std::move(name));
}

QCoro::Task<> remove(
    std::shared_ptr<app::BuildingStructureOverviewCubit> cubit, StructureEntityType type, QString id)
{
    if (type == StructureEntityType::building)
        return cubit->deleteBuilding(std::move(id));
    if (type == StructureEntityType::floor)
        return cubit->deleteFloor(std::move(id));
    return cubit->deleteRoom(std::move(id));
}

// Captures nothing: the names to check against come in with each call, from the set given to the
// dialog.
NamingContent::Validate structureNameRule()
{
    return [](const QString& name, const QSet<QString>& existing) {
        return domain::StructureEntityName::validate(name, existing);
    };
}

} // namespace

// The context is a guarded pointer taken by value, because the coroutine lives on while the dialog
// is open and the widget may be deleted meanwhile.
QCoro::Task<> showCreateStructureDialog(QPointer<QWidget> context, StructureEntityType type, QString parentId)
{
    if (!context)
        co_return;
    const auto cubit = HolderProvider::read<app::BuildingStructureOverviewCubit>(*context);
    const auto& texts = ContextExtensions::l10n(context);
    // The callback shares ownership of the cubit, so the write can still be made if the context
    // has gone. It copies parentId on each call and so can run more than once.
    std::function<QCoro::Task<>(QString)> onResult
        = [cubit, type, parentId](QString name) { return create(cubit, type, parentId, std::move(name)); };
    // The existing names are collected here, before the dialog is answered, so a name added later
    // is not in the set.
    auto dialog = showNamingDialog(texts.simple_text_constant_create(), context, std::move(onResult),
        texts.simple_text_constant_create_dialog_text(), createTitle(texts, type), structureNameRule(),
        std::nullopt, existingNames(*cubit, type, std::nullopt));
    // Waiting for the dialog's task is what lets an exception from it reach the snack bar; without
    // the wait it would not be caught there.
    co_await snackBarOnFailure(context, std::move(dialog));
}

QCoro::Task<> showRenameStructureDialog(
    QPointer<QWidget> context, StructureEntityType type, QString id, QString currentName)
{
    if (!context)
        co_return;
    const auto cubit = HolderProvider::read<app::BuildingStructureOverviewCubit>(*context);
    const auto& texts = ContextExtensions::l10n(context);
    std::function<QCoro::Task<>(QString)> onResult
        = [cubit, type, id](QString name) { return rename(cubit, type, id, std::move(name)); };
    // currentName serves twice: as the name handed to the dialog and as the current one when the
    // existing names are collected.
    auto dialog = showNamingDialog(texts.simple_text_constant_save(), context, std::move(onResult),
        texts.simple_text_constant_rename_dialog_text(), renameTitle(texts, type), structureNameRule(),
        currentName, existingNames(*cubit, type, currentName));
    co_await snackBarOnFailure(context, std::move(dialog));
}

QCoro::Task<> showDeleteStructureDialog(QPointer<QWidget> context, StructureEntityType type, QString id)
{
    if (!context)
        co_return;
    const auto cubit = HolderProvider::read<app::BuildingStructureOverviewCubit>(*context);
    const auto [title, text] = deleteTexts(ContextExtensions::l10n(context), type);
    std::function<QWidget*()> builder = [title, text] { return new OmConfirmationDialog(title, text); };
    OmDialogCallbacks<bool> callbacks;
    // Only confirming has a callback, so closing the dialog any other way calls nothing on the
    // cubit.
    callbacks.onConfirm = [cubit, type, id] { return remove(cubit, type, id); };
    auto dialog = showOmDialog<bool>(context, std::move(builder), {}, std::move(callbacks));
    co_await snackBarOnFailure(context, std::move(dialog));
}

} // namespace ui
