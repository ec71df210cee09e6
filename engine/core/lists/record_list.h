// A list of plain records in one block that grows by reallocation. Each record starts with its two links.
//
// Every operation answers -1 for a null list, a list that has lost its block, or a negative index. Other
// indices are not checked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/lists/qim_list.h"

namespace talmir {

/// The head of every record. In a free record `next` is the next free one.
struct [[gnu::packed, gnu::may_alias]] RecordLinks
{
    int32_t prev, next;
};

struct RecordList {
    std::byte* block = nullptr;
    int32_t record_size = 0;  ///< In bytes, links included.
    int32_t count = 0;
    int32_t high_water = 0;  ///< The records below this index have been taken at some time.
    int32_t step = 0;        ///< The block grows by this many records, but by 128 at least.
    int32_t capacity = 0;
    int32_t head = no_item, tail = no_item;
    int32_t free_head = no_item;

    std::byte* record(int32_t index) const { return block + ptrdiff_t{index} * record_size; }
    RecordLinks& links(int32_t index) const { return *reinterpret_cast<RecordLinks*>(record(index)); }
};

/// Null when memory runs out, or a record has no room for its links.
RecordList* record_list_new(int32_t step, int32_t record_size);
/// Also frees a list that has lost its block.
int32_t record_list_free(RecordList* list);

/// Links a record `at_tail`, `at_head` or before the record `pos`, and returns it. Its data is not set.
int32_t record_list_add(RecordList* list, int32_t pos);
/// Takes a given record, free or just above the used ones, and links it at the tail: 1, or 0 when in use.
int32_t record_list_claim(RecordList* list, int32_t index);
/// Links a record below the capacity at the tail, without looking whether it is free.
int32_t record_list_append_index(RecordList* list, int32_t index);
/// When the last record goes, the block is used from record 0 again.
int32_t record_list_remove(RecordList* list, int32_t index);

// These two leave the record's links alone.
int32_t record_list_set(RecordList* list, int32_t index, const void* data);
int32_t record_list_zero(RecordList* list, int32_t index);

/// Empties the list but leaves its records taken, to be linked anew.
int32_t record_list_reset(RecordList* list);
/// Empties the list and starts a new block. When that fails the list is left without one.
int32_t record_list_clear(RecordList* list);

int32_t record_list_count(const RecordList* list);
/// How many more records the indices allow.
int32_t record_list_room(const RecordList* list);
int32_t record_list_high_water(const RecordList* list);

}  // namespace talmir
