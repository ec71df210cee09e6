// The labeller's commonest policy: keep each component's runs until it closes.
#pragma once

#include "engine/core/components/labeller.h"
#include "engine/core/memory/block_array.h"

namespace talmir {

/// The ends of a chain of runs that are linked through their `next` fields.
struct RunChain {
    int32_t first = no_item;
    int32_t last = no_item;

    /// Moves the runs of `other` to the end of this chain. `runs` holds both.
    template <class Runs>
    void splice(Runs& runs, RunChain& other)
    {
        if (other.first == no_item) return;
        (first == no_item ? first : runs[last].next) = other.first;
        last = other.last;
        other = {};
    }

    /// Appends the run `node`, whose `next` must be `no_item`.
    template <class Runs>
    void append(Runs& runs, int32_t node)
    {
        RunChain single{node, node};
        splice(runs, single);
    }
};

struct ChainedRun : PixelRun {
    int32_t next;
};

/// The runs of one component, in no particular order.
using ComponentRuns = Chain<const BlockArray<ChainedRun>, &ChainedRun::next>;

/// Holds the runs of the open components, and uses released ones again. Every operation is constant time.
class RunStore {
public:
    void append(RunChain& chain, PixelRun run)
    {
        int32_t node = free_;
        if (node == no_item) {
            node = runs_.grow();
        } else {
            free_ = runs_[node].next;
        }
        runs_[node] = {run, no_item};
        chain.append(runs_, node);
    }

    void splice(RunChain& into, RunChain& from) { into.splice(runs_, from); }

    void release(RunChain& chain)
    {
        if (chain.first == no_item) return;
        runs_[chain.last].next = std::exchange(free_, chain.first);
        chain = {};
    }

    ComponentRuns runs_of(const RunChain& chain) const { return {runs_, chain.first}; }

private:
    BlockArray<ChainedRun> runs_;
    int32_t free_ = no_item;
};

template <class Closed, class NeedsRuns>
struct KeepRuns {
    using Gathered = RunChain;

    void absorb(RunChain& into, RunChain& from, int) { store.splice(into, from); }

    void add(const Component& component, RunChain& chain, PixelRun run, Contact)
    {
        needs_runs(component) ? store.append(chain, run) : store.release(chain);
    }

    void close(const Component& component, RunChain& chain)
    {
        closed(component, store.runs_of(chain));
        store.release(chain);
    }

    Closed& closed;
    NeedsRuns& needs_runs;
    RunStore store{};
};

/// Calls `closed(component, runs)` for each component of `window`, in closing order.
///
/// Once `needs_runs(component)` is false of a growing component it must stay so. Its runs are then dropped
/// as they come, and `closed` gets none. Returns as `label_components` does.
template <class Closed, class NeedsRuns>
int for_each_component(logger_holder* log, ConstBitmap page, Rect window, Colour colour, Closed closed,
                       NeedsRuns needs_runs)
{
    KeepRuns<Closed, NeedsRuns> policy{closed, needs_runs};
    return label_components(log, page, window, colour, policy);
}

template <class Closed>
int for_each_component(logger_holder* log, ConstBitmap page, Rect window, Colour colour, Closed closed)
{
    return for_each_component(log, page, window, colour, closed, [](const Component&) { return true; });
}

/// Gives the pixels of `runs` the `colour`.
template <class Runs>
void paint_runs(Bitmap page, const Runs& runs, Colour colour)
{
    for (const PixelRun& run : runs) paint_span(page.row(run.y), run.x0, run.x1, colour);
}

}  // namespace talmir
