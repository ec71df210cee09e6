// The streaming labeller of 8-connected components.
//
// Rows arrive from the top as runs. A run joins the component of the leftmost run that it touches above,
// and that component absorbs those of the other touched runs, by union-find. A component closes at the
// first row that does not continue it. Those that close at one row do so in the order in which they were
// opened, an absorbing component keeping its own place. Only open components are held in memory.
//
// What a component gathers, and what happens when it closes, is up to a policy:
//
//     struct Policy {
//         struct Gathered { ... };  // value-initialised when a component opens
//         void absorb(Gathered& into, Gathered& from, int overlap);
//         void add(const Component& grown, Gathered&, PixelRun, Contact);  // after the run's absorptions
//         void close(const Component&, Gathered&);
//     };
//
// A policy may edit the page in the rows that the labeller has seen. Most need no more than
// `for_each_component` of component_runs.h.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/boundary.h"
#include "engine/core/lists/qim_list.h"
#include "engine/core/log/report.h"
#include "engine/core/raster/row_runs.h"

namespace talmir {

/// Columns x0 .. x1 - 1 of row y. Whatever labels a page limits it to `max_coordinate`.
struct PixelRun {
    int16_t x0, x1, y;

    int length() const { return x1 - x0; }
};

struct Component {
    Rect box;
    int pixels = 0;
};

/// How a run meets the row above.
struct Contact {
    bool opens = true;      ///< It touches nothing, and opens a component.
    bool branches = false;  ///< The run that it joins was also joined by the run before it.
    int overlap = 0;        ///< The columns that it shares with the run that it joins.
};

template <class Policy>
class Labeller {
public:
    /// For rows of up to `max_runs` runs.
    Labeller(logger_holder* log, Policy& policy, int max_runs)
        : log_(log), policy_(policy), above_(max_runs + 1), current_(max_runs + 1)
    {
        above_[0] = end_of_row;
    }

    /// Takes row `y`, which follows the row before it. Returns 0, or -1 after reporting that memory ran out.
    int add_row(int y, RowRuns runs)
    {
        if (reporting_out_of_memory(log_, code_no_list_item, [&] { label_row_runs(y, runs); }) < 0) {
            return report_failure(log_, code_joining_failed);
        }
        if (reporting_out_of_memory(log_, code_no_list_item, [&] { close_components(y); }) < 0) {
            return report_failure(log_, code_closing_failed);
        }
        return 0;
    }

    /// Closes what is still open.
    int finish() { return add_row(INT_MAX, {}); }

private:
    struct Slot {
        Component component;
        int parent;  ///< Itself while open, then what absorbed it; in a free slot, the next free one.
        [[no_unique_address]] typename Policy::Gathered gathered;
    };

    struct LabelledRun {
        int x0, x1, slot;
    };

    static constexpr LabelledRun end_of_row{INT_MAX, INT_MAX, no_item};

    static int overlap(Span run, const LabelledRun& above)
    {
        return std::min(run.x1, above.x1) - std::max(run.x0, above.x0);
    }

    int open(int y, Span run)
    {
        int slot = free_;
        if (slot == no_item) {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        } else {
            free_ = slots_[slot].parent;
        }
        slots_[slot] = {{{run.x0, run.x1, y, y}, 0}, slot, {}};
        open_.push_back(slot);
        return slot;
    }

    int root(int slot)
    {
        while (slots_[slot].parent != slot) slot = slots_[slot].parent = slots_[slots_[slot].parent].parent;
        return slot;
    }

    void absorb(int into, int from, int shared_columns)
    {
        Slot& kept = slots_[into];
        Slot& absorbed = slots_[from];
        kept.component.box = united(kept.component.box, absorbed.component.box);
        kept.component.pixels += absorbed.component.pixels;
        absorbed.parent = into;
        policy_.absorb(kept.gathered, absorbed.gathered, shared_columns);
    }

    void grow(Slot& slot, int y, Span run, Contact contact)
    {
        Rect& box = slot.component.box;
        box = {std::min(box.x0, run.x0), std::max(box.x1, run.x1), box.y0, y + 1};
        slot.component.pixels += run.length();
        const PixelRun added{static_cast<int16_t>(run.x0), static_cast<int16_t>(run.x1),
                             static_cast<int16_t>(y)};
        policy_.add(std::as_const(slot.component), slot.gathered, added, contact);
    }

    void label_row_runs(int y, RowRuns runs)
    {
        const LabelledRun* above = above_.data();
        const LabelledRun* last_joined = nullptr;
        LabelledRun* out = current_.data();
        bool absorbed = false;

        for (const Span run : runs) {
            while (above->x1 < run.x0) ++above;
            int slot;
            Contact contact;
            if (above->x0 > run.x1) {
                slot = open(y, run);
            } else {
                slot = root(above->slot);
                contact = {false, above == last_joined, overlap(run, *above)};
                last_joined = above;
                while (above[1].x0 <= run.x1) {
                    const int other = root((++above)->slot);
                    if (other == slot) continue;
                    absorb(slot, other, overlap(run, *above));
                    absorbed = true;
                }
            }
            grow(slots_[slot], y, run, contact);
            *out++ = {run.x0, run.x1, slot};
        }
        *out = end_of_row;

        // Absorbed slots are about to be freed, so no run may still point to one.
        if (absorbed) {
            for (LabelledRun* run = current_.data(); run != out; ++run) run->slot = root(run->slot);
        }
        std::swap(above_, current_);
    }

    void close_components(int y)
    {
        size_t still_open = 0;
        for (const int index : open_) {
            Slot& slot = slots_[index];
            if (slot.parent == index) {
                if (slot.component.box.y1 > y) {
                    open_[still_open++] = index;
                    continue;
                }
                policy_.close(std::as_const(slot.component), slot.gathered);
            }
            slot.parent = std::exchange(free_, index);
        }
        open_.resize(still_open);
    }

    logger_holder* log_;
    Policy& policy_;
    Buffer<LabelledRun> above_, current_;
    std::vector<Slot> slots_;
    std::vector<int> open_;  ///< Slots in the order of opening.
    int free_ = no_item;
};

/// Labels the runs of `colour` inside `window`. Returns 0, or -1 when memory runs out or the policy throws.
template <class Policy>
int label_components(logger_holder* log, ConstBitmap page, Rect window, Colour colour, Policy& policy)
{
    if (window.empty()) return 0;
    return guarded([&] {
        require(window.x1 <= max_coordinate && window.y1 <= max_coordinate);
        RunScanner scanner(window.width());
        Labeller labeller(log, policy, (window.width() + 1) / 2);
        for (int y = window.y0; y < window.y1; ++y) {
            require_ok(labeller.add_row(y, scanner.scan(page.row(y), window.x0, window.x1, colour)));
        }
        require_ok(labeller.finish());
    });
}

}  // namespace talmir
