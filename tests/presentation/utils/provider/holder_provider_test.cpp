/*
 * Checks how state holders are attached to widgets and found again from their descendants: the
 * lookup by type, who closes a holder when its widget goes, watching for new states, and building
 * on demand. Each test sets up a small widget tree, provides cubits on it and then reads or
 * destroys parts of the tree.
 */
#include "foundation/state/cubit.h"
#include "presentation/utils/provider/holder_provider.h"

#include "support/run_task.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using ui::HolderProvider;

namespace {

class Counter : public foundation::Cubit<int>
{
public:
    Counter()
        : Cubit(0)
    {
    }
    void set(int value) { emit(value); }
};

// Has the same state type as Counter, so the lookup test shows that providers are told apart by
// the holder's class and not by its state.
class Filter : public foundation::Cubit<int>
{
public:
    Filter()
        : Cubit(0)
    {
    }
};

} // namespace

TEST(HolderProviderTest, ADescendantFindsTheNearestProviderOfItsType)
{
    QWidget page;
    auto outer = std::make_shared<Counter>();
    auto filter = std::make_shared<Filter>();
    HolderProvider::provide(page, outer);
    HolderProvider::provide(page, filter);
    auto* section = new QWidget(&page);
    auto inner = std::make_shared<Counter>();
    HolderProvider::provide(*section, inner);
    auto* row = new QWidget(section);

    // The row sees the section's counter because it is nearer than the page's, yet still reaches
    // the filter through the section, which provides none.
    EXPECT_EQ(HolderProvider::read<Counter>(*row), inner);
    EXPECT_EQ(HolderProvider::read<Filter>(*row), filter);
    EXPECT_EQ(HolderProvider::read<Counter>(page), outer);

    QWidget elsewhere;
    EXPECT_THROW(HolderProvider::read<Counter>(elsewhere), std::logic_error);
}

TEST(HolderProviderTest, AHolderMadeForTheWidgetIsClosedWithItAnExistingOneIsNot)
{
    auto made = std::make_shared<Counter>();
    auto existing = std::make_shared<Filter>();
    {
        // The inner scope destroys the page while both holders are kept alive outside, so their
        // state can still be asked afterwards.
        QWidget page;
        HolderProvider::provide(page, made);
        HolderProvider::provideExisting(page, existing);
        EXPECT_FALSE(made->isClosed());
    }
    EXPECT_TRUE(made->isClosed());
    EXPECT_FALSE(existing->isClosed());
}

TEST(HolderProviderTest, AWatchingViewRendersAtOnceAndOnEachNewStateWhileItLives)
{
    QWidget page;
    auto counter = std::make_shared<Counter>();
    HolderProvider::provide(page, counter);
    auto* view = new QWidget(&page);
    std::vector<int> rendered;
    HolderProvider::watch<Counter>(*view, [&](int state) { rendered.push_back(state); });
    EXPECT_EQ(rendered, (std::vector<int> { 0 }));

    counter->set(1);
    counter->set(2);
    // Only the first rendering happens inside watch(); the later states are checked after the
    // event loop has run.
    test::spinEventLoop();
    EXPECT_EQ(rendered, (std::vector<int> { 0, 1, 2 }));

    counter->set(3);
    // The view goes after state 3 was emitted but before the loop runs, so 3 must not be rendered.
    delete view;
    test::spinEventLoop();
    EXPECT_EQ(rendered, (std::vector<int> { 0, 1, 2 }));
}

TEST(HolderProviderTest, ALazilyProvidedHolderIsBuiltAtItsFirstReadOnceAndClosedWithTheWidget)
{
    int built = 0;
    std::shared_ptr<Counter> kept;
    {
        QWidget page;
        HolderProvider::provideLazily<Counter>(page, [&built] {
            ++built;
            return std::make_shared<Counter>();
        });
        auto* first = new QWidget(&page);
        auto* second = new QWidget(&page);
        EXPECT_EQ(built, 0);
        // This pointer outlives the page, which allows the check after the scope that the holder
        // was closed with it.
        kept = HolderProvider::read<Counter>(*first);
        EXPECT_EQ(HolderProvider::read<Counter>(*second), kept);
        EXPECT_EQ(built, 1);
    }
    EXPECT_TRUE(kept->isClosed());
}
