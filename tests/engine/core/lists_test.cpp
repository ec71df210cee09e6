#include <gmock/gmock.h>

#include "engine/core/lists/qim_list.h"
#include "engine/core/lists/record_list.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

using testing::ElementsAre;

/// The nodes from the head, which the way back from the tail must confirm.
template <class Next, class Prev>
std::vector<int> walk(int head, int tail, int count, Next next, Prev prev)
{
    std::vector<int> forward, backward;
    for (int node = head; node != no_item; node = next(node)) forward.push_back(node);
    for (int node = tail; node != no_item; node = prev(node)) backward.insert(backward.begin(), node);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(std::ssize(forward), count);
    return forward;
}

std::vector<int> order(const ListLinks& list)
{
    return walk(
        list.head(), list.tail(), list.count(), [&](int n) { return list.next(n); },
        [&](int n) { return list.prev(n); });
}

std::vector<int> order(const RecordList* list)
{
    return walk(
        list->head, list->tail, record_list_count(list), [&](int n) { return list->links(n).next; },
        [&](int n) { return list->links(n).prev; });
}

TEST(QimList, IndicesAreStableAndTheLastErasedIsUsedFirst)
{
    QimListT<int> list;
    for (const int pos : {at_tail, at_tail, at_tail, 1, at_head}) list.add(10 + list.count(), pos);
    EXPECT_THAT(order(list), ElementsAre(4, 0, 3, 1, 2));

    list.erase(1);
    list.erase(3);
    EXPECT_EQ(list.get_item(3), nullptr);
    for (const int bad : {3, 5, -3}) EXPECT_EQ(list.add_item(bad), -1);
    EXPECT_EQ(list.relink_tail(1), -1);
    EXPECT_EQ(list.reserve(-1), -1);

    for (int i = 0; i < 3; ++i) list.add_item(at_tail);
    EXPECT_THAT(order(list), ElementsAre(4, 0, 2, 3, 1, 5));
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(14, 10, 12, 13, 11, 0));

    list.reset();
    for (const int node : {2, 0, 4}) list.relink_tail(node);
    EXPECT_THAT(order(list), ElementsAre(2, 0, 4));

    list.clear();
    EXPECT_EQ(list[list.add_item(at_head)], 10);
    list.release_storage();
    EXPECT_EQ(list[list.add_item(at_head)], 0);
    list.erase(list.insert(at_tail));
    EXPECT_EQ(list[list.add_item(at_tail)], 0);
}

TEST(QimList, AFailedAddLeavesTheListAsItWas)
{
    for_each_refusal([](Refusal& refusal) {
        EXPECT_TRUE(refusal.during([] {
            QimListT<int> list;
            int added = 0;
            for (int i = 0; i < 9; ++i) {
                const int node = list.add_item(at_tail);
                if (node != no_item && (node != added++ || list[node] != 0)) return false;
            }
            return list.count() == added && std::distance(list.begin(), list.end()) == added;
        }));
    });
}

TEST(RecordList, LinksClaimsAndReusesRecords)
{
    RecordList* list = record_list_new(0, 11);
    for (const int pos : {at_tail, at_tail, at_tail, 1, at_head}) record_list_add(list, pos);
    EXPECT_THAT(order(list), ElementsAre(4, 0, 3, 1, 2));

    record_list_set(list, 3, "........ab");
    EXPECT_STREQ(reinterpret_cast<char*>(list->record(3) + 8), "ab");
    record_list_zero(list, 3);
    EXPECT_EQ(list->record(3)[9], std::byte{0});

    for (const int index : {1, 4, 2}) record_list_remove(list, index);
    for (const auto& [index, answer] : {std::pair{0, 0}, {4, 1}, {5, 1}, {7, -1}, {-1, -1}}) {
        EXPECT_EQ(record_list_claim(list, index), answer);
    }
    for (int i = 0; i < 3; ++i) record_list_add(list, at_tail);
    EXPECT_THAT(order(list), ElementsAre(0, 3, 4, 5, 2, 1, 6));
    EXPECT_EQ(record_list_room(list), INT32_MAX - 7);

    record_list_reset(list);
    record_list_append_index(list, 9);
    EXPECT_THAT(order(list), ElementsAre(9));
    EXPECT_EQ(record_list_high_water(list), 10);
    record_list_remove(list, 9);
    EXPECT_EQ(record_list_add(list, at_tail), 0);
    EXPECT_EQ(record_list_free(list), 0);
    EXPECT_EQ(record_list_new(128, 4), nullptr);
    EXPECT_EQ(record_list_new(INT32_MAX, 16), nullptr);
}

TEST(RecordList, GrowsByItsStepAndSurvivesEveryRefusal)
{
    for_each_refusal([](Refusal& refusal) {
        const int capacity = refusal.during([] {
            RecordList* list = record_list_new(0, 16);
            for (int i = 0; i < 129; ++i) record_list_add(list, at_tail);
            const int reached = list ? list->capacity : 0;
            const int result = record_list_count(list) == 129 && record_list_clear(list) == 0 ? reached : -1;
            record_list_free(list);
            return result;
        });
        EXPECT_EQ(capacity, refusal.happened() ? -1 : 256);
    });
}

}  // namespace
}  // namespace talmir::test
