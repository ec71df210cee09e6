/*
 * Keeps fixed-size records in one growing block and threads two index chains through them: the
 * doubly linked list from head to tail, and the singly linked chain of removed records. A new
 * record comes from the free chain first, then from high_water, and the block grows when that
 * reaches the capacity. Indices survive a growth, but pointers into the block may not. After
 * record_list_reset the records that were linked are in neither chain, and
 * record_list_append_index can link them again in a new order.
 */
#include "engine/core/lists/record_list.h"

#include <algorithm>
#include <cstring>

#include "engine/core/memory/allocation.h"

namespace talmir {
namespace {

constexpr int32_t min_step = 128;
constexpr int32_t links_size = sizeof(RecordLinks);

bool usable(const RecordList* list, int32_t index = 0)
{
    return list && list->block && index >= 0;
}

bool grow(RecordList& list)
{
    // Computed in 64 bits so that the limit is checked before anything is narrowed. A step of 10
    // gives a new list 128 records, a step of 200 gives it 200.
    const int64_t capacity = int64_t{list.capacity} + std::max(list.step, min_step);
    const int64_t bytes = capacity * list.record_size;
    if (bytes > INT32_MAX) return false;
    void* block = list.block ? talmir_realloc(list.block, bytes) : talmir_malloc(bytes);
    if (!block) return false;
    list.block = static_cast<std::byte*>(block);
    list.capacity = static_cast<int32_t>(capacity);
    return true;
}

int32_t take_unused(RecordList& list)
{
    return list.high_water < list.capacity || grow(list) ? list.high_water++ : no_item;
}

/// Takes `index` out of the free chain; false when it is not there.
bool take_free(RecordList& list, int32_t index)
{
    // The chain has to be walked, as a free record knows only its successor. record_list_add asks
    // for the first one, which is found at once.
    int32_t before = no_item;
    for (int32_t free = list.free_head; free != index; free = list.links(free).next) {
        if (free == no_item) return false;
        before = free;
    }
    const int32_t after = list.links(index).next;
    before == no_item ? list.free_head = after : list.links(before).next = after;
    return true;
}

/// Makes two records neighbours; `no_item` stands for an end of the list.
void join(RecordList& list, int32_t first, int32_t second)
{
    first == no_item ? list.head = second : list.links(first).next = second;
    second == no_item ? list.tail = first : list.links(second).prev = first;
}

void link_before(RecordList& list, int32_t index, int32_t successor)
{
    // This join has to come first: the second overwrites the successor's `prev`, or the tail, from
    // which the predecessor is read here.
    join(list, successor == no_item ? list.tail : list.links(successor).prev, index);
    join(list, index, successor);
    ++list.count;
}

}  // namespace

RecordList* record_list_new(int32_t step, int32_t record_size)
{
    if (record_size < links_size) return nullptr;
    Block<void> header(talmir_malloc(sizeof(RecordList)));
    if (!header) return nullptr;
    auto* list = new (header.get()) RecordList{.record_size = record_size, .step = step};
    return grow(*list) ? static_cast<RecordList*>(header.release()) : nullptr;
}

int32_t record_list_free(RecordList* list)
{
    if (!list) return -1;
    talmir_free(list->block);
    talmir_free(list);
    return 0;
}

int32_t record_list_add(RecordList* list, int32_t pos)
{
    if (!usable(list) || pos < at_tail) return -1;
    int32_t index = list->free_head;
    if (index != no_item) {
        take_free(*list, index);
    } else if (index = take_unused(*list); index == no_item) {
        return -1;
    }
    // In an empty list `head` is no_item, so at_head appends just as at_tail does.
    link_before(*list, index, pos == at_tail ? no_item : pos == at_head ? list->head : pos);
    return index;
}

int32_t record_list_claim(RecordList* list, int32_t index)
{
    // An index above high_water is refused, since the records skipped would be neither linked nor
    // free.
    if (!usable(list, index) || index > list->high_water) return -1;
    if (index == list->high_water) {
        if (take_unused(*list) == no_item) return -1;
    } else if (!take_free(*list, index)) {
        return 0;
    }
    link_before(*list, index, no_item);
    return 1;
}

int32_t record_list_append_index(RecordList* list, int32_t index)
{
    if (!usable(list, index)) return -1;
    link_before(*list, index, no_item);
    // Raised so that take_unused does not hand this record out again.
    list->high_water = std::max(list->high_water, index + 1);
    return 0;
}

int32_t record_list_remove(RecordList* list, int32_t index)
{
    if (!usable(list, index)) return -1;
    RecordLinks& links = list->links(index);
    // The neighbours are joined before the assignment below turns `next` into the free link.
    join(*list, links.prev, links.next);
    links = {no_item, std::exchange(list->free_head, index)};
    if (--list->count == 0) {
        list->free_head = no_item;
        list->high_water = 0;
    }
    return 0;
}

int32_t record_list_set(RecordList* list, int32_t index, const void* data)
{
    if (!usable(list, index)) return -1;
    // `data` is laid out as a whole record whose first 8 bytes are skipped: a record_size of 20
    // copies 12 bytes.
    std::memmove(list->record(index) + links_size, static_cast<const std::byte*>(data) + links_size,
                 list->record_size - links_size);
    return 0;
}

int32_t record_list_zero(RecordList* list, int32_t index)
{
    if (!usable(list, index)) return -1;
    std::memset(list->record(index) + links_size, 0, list->record_size - links_size);
    return 0;
}

int32_t record_list_reset(RecordList* list)
{
    if (!usable(list)) return -1;
    list->count = 0;
    list->head = list->tail = no_item;
    return 0;
}

int32_t record_list_clear(RecordList* list)
{
    if (!usable(list)) return -1;
    talmir_free(list->block);
    *list = {.record_size = list->record_size, .step = list->step};
    // `block` is null and `capacity` 0 by now, so this allocates afresh instead of reallocating.
    return grow(*list) ? 0 : -1;
}

int32_t record_list_count(const RecordList* list)
{
    return usable(list) ? list->count : -1;
}

int32_t record_list_room(const RecordList* list)
{
    return usable(list) ? INT32_MAX - list->count : -1;
}

int32_t record_list_high_water(const RecordList* list)
{
    return usable(list) ? list->high_water : -1;
}

}  // namespace talmir
