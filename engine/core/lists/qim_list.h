// The engine's list: doubly linked through indices, which stay the same from insertion to erasure.
// Erased nodes are used again before new ones are made, the last erased first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace talmir {

/// The index that stands for no node.
inline constexpr int32_t no_item = -1;

/// The two places of insertion besides "before this node".
inline constexpr int32_t at_head = -1;
inline constexpr int32_t at_tail = -2;

struct list_link {
    int32_t prev = no_item;
    int32_t next = no_item;  ///< In a free node, the next free node.
    bool used = false;
};

/// The links of a list, whatever its items are. No operation throws; those that can fail return -1 and
/// leave the list as it was.
class ListLinks {
public:
    int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    int32_t head() const { return head_; }
    int32_t tail() const { return tail_; }
    int32_t next(int32_t node) const { return links_[node].next; }
    int32_t prev(int32_t node) const { return links_[node].prev; }
    /// The number of nodes ever made, which is above every index.
    int32_t slots() const { return static_cast<int32_t>(links_.size()); }
    bool is_used(int32_t node) const { return node >= 0 && node < slots() && links_[node].used; }

    /// Links a node `at_tail`, `at_head` or before the used node `pos`, and returns it.
    int32_t insert(int32_t pos) noexcept
    {
        if (pos != at_head && pos != at_tail && !is_used(pos)) return no_item;
        const int32_t node = take_node();
        if (node != no_item) link_before(node, pos == at_tail ? no_item : pos == at_head ? head_ : pos);
        return node;
    }

    /// Frees a node that is in the list. Its item keeps its contents.
    int32_t erase(int32_t node) noexcept
    {
        const list_link link = links_[node];
        next_of(link.prev) = link.next;
        prev_of(link.next) = link.prev;
        links_[node] = {no_item, free_head_, false};
        free_head_ = node;
        --count_;
        return 0;
    }

    /// Empties the list but leaves its nodes used, for `relink_tail` to link in a new order.
    void reset() noexcept
    {
        count_ = 0;
        head_ = tail_ = no_item;
    }

    int32_t relink_tail(int32_t node) noexcept
    {
        if (!is_used(node)) return -1;
        link_before(node, no_item);
        return 0;
    }

    /// Forgets every node but keeps the storage.
    void clear() noexcept
    {
        links_.clear();
        free_head_ = no_item;
        reset();
    }

    /// Forgets every node and frees the storage of the links.
    void release() noexcept { *this = ListLinks(); }
    void init_links() noexcept { release(); }

    int32_t reserve(int32_t n) noexcept
    {
        if (n < 0) return -1;
        try {
            links_.reserve(n);
            return 0;
        } catch (...) {
            return -1;
        }
    }

protected:
    bool has_free_node() const { return free_head_ != no_item; }

private:
    int32_t& next_of(int32_t node) { return node == no_item ? head_ : links_[node].next; }
    int32_t& prev_of(int32_t node) { return node == no_item ? tail_ : links_[node].prev; }

    int32_t take_node() noexcept
    {
        if (const int32_t node = free_head_; node != no_item) {
            free_head_ = links_[node].next;
            return node;
        }
        if (slots() == std::numeric_limits<int32_t>::max()) return no_item;
        try {
            links_.emplace_back();
            return slots() - 1;
        } catch (...) {
            return no_item;
        }
    }

    void link_before(int32_t node, int32_t successor)
    {
        const int32_t predecessor = prev_of(successor);
        links_[node] = {predecessor, successor, true};
        next_of(predecessor) = node;
        prev_of(successor) = node;
        ++count_;
    }

    std::vector<list_link> links_;
    int32_t count_ = 0;
    int32_t head_ = no_item;
    int32_t tail_ = no_item;
    int32_t free_head_ = no_item;
};

template <class T>
class QimListT : public ListLinks {
    template <class List, class Item>
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        Iterator() = default;
        Iterator(List* list, int32_t node) : list_(list), node_(node) {}
        Item& operator*() const { return (*list_)[node_]; }
        Iterator& operator++() { return node_ = list_->next(node_), *this; }
        Iterator operator++(int) { return std::exchange(*this, Iterator(list_, list_->next(node_))); }
        bool operator==(const Iterator&) const = default;

    private:
        List* list_ = nullptr;
        int32_t node_ = no_item;
    };

public:
    /// As `insert`, with storage for the item. A new item is value-initialised; the item of a node that
    /// was used before keeps what it held.
    int32_t add_item(int32_t pos) noexcept
    {
        const size_t needed = static_cast<size_t>(slots()) + (has_free_node() ? 0 : 1);
        try {
            while (items_.size() < needed) items_.emplace_back();
        } catch (...) {
            return no_item;
        }
        return insert(pos);
    }

    /// Adds `item` and returns its node. Unlike the other operations it throws when memory runs out.
    int32_t add(T item, int32_t pos = at_tail)
    {
        const int32_t node = add_item(pos);
        if (node == no_item) throw std::bad_alloc();
        items_[node] = std::move(item);
        return node;
    }

    /// Null unless `node` is used.
    T* get_item(int32_t node) { return is_used(node) ? &items_[node] : nullptr; }
    const T* get_item(int32_t node) const { return is_used(node) ? &items_[node] : nullptr; }

    /// Adding an item may move all the others.
    T& operator[](int32_t node) { return items_[node]; }
    const T& operator[](int32_t node) const { return items_[node]; }

    void release_storage() noexcept { *this = QimListT(); }

    /// The items from head to tail.
    auto begin() { return Iterator<QimListT, T>(this, head()); }
    auto end() { return Iterator<QimListT, T>(this, no_item); }
    auto begin() const { return Iterator<const QimListT, const T>(this, head()); }
    auto end() const { return Iterator<const QimListT, const T>(this, no_item); }

private:
    std::vector<T> items_;
};

/// The items that are chained from `first` through their own `Next` field, as a range. `Items` is
/// anything that is indexed by node.
template <class Items, auto Next>
class Chain {
public:
    class iterator {
    public:
        iterator(Items* items, int32_t node) : items_(items), node_(node) {}
        auto& operator*() const { return (*items_)[node_]; }
        void operator++() { node_ = (**this).*Next; }
        bool operator==(const iterator&) const = default;

    private:
        Items* items_;
        int32_t node_;
    };

    Chain(Items& items, int32_t first) : items_(&items), first_(first) {}
    iterator begin() const { return {items_, first_}; }
    iterator end() const { return {items_, no_item}; }

private:
    Items* items_;
    int32_t first_;
};

/// `for (const run& r : chain<&run::next>(runs, box.first_run))`
template <auto Next, class Items>
Chain<Items, Next> chain(Items& items, int32_t first)
{
    return {items, first};
}

}  // namespace talmir
