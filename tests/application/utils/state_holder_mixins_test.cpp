/*
 * Tests two mixins on one cubit that copies a notifier's value into its state: one derives busy
 * from the state, the other ties subscriptions to the cubit's life. Setting the source changes the
 * mirror at once, so no event loop is needed.
 */
#include "application/utils/bloc_listeners_mixin.h"
#include "application/utils/busy_blocking_mixin.h"
#include "foundation/state/cubit.h"
#include "foundation/state/value_notifier.h"
#include "misc/state_listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace mixins_test {

struct Idle
{
    bool operator==(const Idle&) const = default;
};
struct Saving
{
    int id;
    bool operator==(const Saving&) const = default;
};
struct Saved
{
    int id;
    bool operator==(const Saved&) const = default;
};
using Progress = std::variant<Idle, Saving, Saved>;

// Decides what counts as busy: of the three alternatives only Saving does, so Saved and Idle both
// end it.
bool isUpdateInProgress(const Progress& progress)
{
    return std::holds_alternative<Saving>(progress);
}

// Mirrors a source into its state through its own bag, and notes whether it was still open when the bag
// let go.
class Mirror : public app::BusyBlockingMixin<app::BlocListenersMixin<foundation::Cubit<Progress>>>
{
public:
    Mirror(foundation::ValueNotifier<Progress>& source, std::vector<std::string>& log)
        : BusyBlockingMixin(Idle {})
    {
        foundation::listenToState(listeners(), source, [this](const Progress& progress) { emit(progress); });
        // Asks isClosed() at the moment the bag is emptied. The log is held by reference and must
        // outlive the mirror.
        listeners().addDisposeHandler(foundation::DisposeHandler(
            [this, &log] { log.push_back(isClosed() ? "bag after close" : "bag before close"); }));
    }
};

} // namespace mixins_test

using namespace mixins_test;

TEST(StateHolderMixinsTest, BusyExactlyWhileTheOwnStateIsAnUpdateInProgress)
{
    foundation::ValueNotifier<Progress> source(Idle {});
    std::vector<std::string> log;
    Mirror mirror(source, log);

    const std::vector<std::pair<Progress, bool>> rows { { Saving { 1 }, true }, { Saved { 1 }, false },
        { Saving { 2 }, true }, { Idle {}, false } };
    for (const auto& [progress, busy] : rows) {
        source.setValue(progress);
        EXPECT_EQ(mirror.isCurrentlyBusy(), busy) << progress.index();
    }
}

TEST(StateHolderMixinsTest, CloseLetsGoOfTheSubscriptionsBeforeTheHolderCloses)
{
    foundation::ValueNotifier<Progress> source(Idle {});
    std::vector<std::string> log;
    Mirror mirror(source, log);

    // The value set after the first close must not arrive, and the second close must not empty the
    // bag again, hence a single log line.
    mirror.close();
    source.setValue(Saving { 1 });
    mirror.close();

    EXPECT_EQ(log, (std::vector<std::string> { "bag before close" }));
    EXPECT_FALSE(source.hasListeners());
    EXPECT_EQ(mirror.state(), Progress(Idle {}));
}
