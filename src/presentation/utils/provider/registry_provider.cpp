#include "presentation/utils/provider/registry_provider.h"

#include <QObject>
#include <QWidget>

#include <stdexcept>

namespace ui {

namespace {

// Carries the registry as a child object of the widget that provides it.
class ProvidedRegistry final : public QObject
{
public:
    ProvidedRegistry(QWidget& widget, foundation::ServiceLocator& registry)
        : QObject(&widget)
        , registry(registry)
    {
    }

    foundation::ServiceLocator& registry;
};

} // namespace

void RegistryProvider::provide(QWidget& widget, foundation::ServiceLocator& registry)
{
    new ProvidedRegistry(widget, registry);
}

foundation::ServiceLocator& RegistryProvider::of(const QWidget& widget)
{
    for (const QWidget* level = &widget; level; level = level->parentWidget()) {
        for (QObject* child : level->children()) {
            if (auto* provided = dynamic_cast<ProvidedRegistry*>(child))
                return provided->registry;
        }
    }
    throw std::logic_error("no widget above provides the registry");
}

} // namespace ui
