// TList: the ordered list of references the controls keep their members in.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ombrel/platform/core/List.h"

namespace platform_tests {
namespace {

using vcl::TList;

// Tests tell items apart by address; the key matters only to the sort comparisons.
struct Item {
    int key;
};

// Copies the pointers in list order, so one comparison checks both content and order.
std::vector<Item*> Contents(const TList<Item>& list) { return {list.begin(), list.end()}; }

// The array owns the items and the lists hold only pointers into it. Items b and d share the key
// 1, which gives the sort a tie.
class ListOfItems : public ::testing::Test {
protected:
    std::array<Item, 5> items{{{3}, {1}, {4}, {1}, {5}}};
    Item* a = &items[0];
    Item* b = &items[1];
    Item* c = &items[2];
    Item* d = &items[3];
    Item* e = &items[4];
};

TEST_F(ListOfItems, AddAppendsAndReturnsTheIndex) {
    TList<Item> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(b), 1);
    EXPECT_EQ(list.Add(a), 2) << "a reference may be listed twice";
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list.Items(1), b);
    // With a listed at 0 and 2, the first place is the one returned.
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(c), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

// Reading outside the list gives null, while changing it there throws and leaves the content as it
// was. With one item, Delete(1) and Insert(2) are both just past what is allowed; Insert(1) would
// append.
TEST_F(ListOfItems, IndexOutsideTheListYieldsNil) {
    TList<Item> list;
    EXPECT_EQ(list.Items(0), nullptr);
    list.Add(a);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_THROW(list.Delete(1), std::out_of_range);
    EXPECT_THROW(list.Insert(2, b), std::out_of_range);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{a}));
}

TEST_F(ListOfItems, RemoveDeletesTheFirstOccurrenceAndKeepsTheOrder) {
    TList<Item> list;
    for (Item* item : {a, b, c, b, d}) list.Add(item);
    // Remove returns the index the item had, or -1 if it isn't listed.
    EXPECT_EQ(list.Remove(b), 1);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{a, c, b, d}));
    EXPECT_EQ(list.Remove(e), -1);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{a, c, b, d}));
    // The earlier removal of b moved d from index 4 to 3.
    EXPECT_EQ(list.Remove(d), 3);
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{c, b}));
}

TEST_F(ListOfItems, InsertAndDeleteAtAnIndex) {
    TList<Item> list;
    list.Add(a);
    list.Add(c);
    list.Insert(1, b);
    // An index equal to Count() is valid and appends.
    list.Insert(3, d);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{a, b, c, d}));
    list.Delete(0);
    EXPECT_EQ(Contents(list), (std::vector<Item*>{b, c, d}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Compares instead of subtracting, so keys far apart can't overflow.
int ByKey(Item* x, Item* y) { return x->key < y->key ? -1 : x->key > y->key ? 1 : 0; }
int ByKeyDescending(Item* x, Item* y) { return ByKey(y, x); }

TEST_F(ListOfItems, SortOrdersByAThreeWayComparison) {
    TList<Item> list;
    for (Item* item : {a, b, c, d, e}) list.Add(item);
    list.Sort(ByKey);
    std::vector<int> keys;
    for (Item* item : list) keys.push_back(item->key);
    EXPECT_EQ(keys, (std::vector<int>{1, 1, 3, 4, 5}));
    // Only items with a unique key are checked by address; the order of b and d, which tie, is
    // left open.
    EXPECT_EQ(list[3], c);
    EXPECT_EQ(list[4], e);

    list.Sort(ByKeyDescending);
    keys.clear();
    for (Item* item : list) keys.push_back(item->key);
    EXPECT_EQ(keys, (std::vector<int>{5, 4, 3, 1, 1}));
}

// A comparison that is not a strict order (it calls every pair "less") must not make the
// sort read outside the list; the order it leaves is unspecified but holds every item.
int AlwaysLess(Item*, Item*) { return -1; }

TEST(ListSort, ComparisonThatIsNotAnOrderKeepsEveryItem) {
    // Sized once and not grown afterwards, because the list holds the addresses of its elements.
    std::vector<Item> items(100);
    TList<Item> list;
    for (Item& item : items) list.Add(&item);
    list.Sort(AlwaysLess);
    ASSERT_EQ(list.Count(), 100);
    // Together with the count of 100, finding each of the 100 distinct addresses proves that none
    // was lost or doubled.
    for (Item& item : items) EXPECT_GE(list.IndexOf(&item), 0);
}

}  // namespace
}  // namespace platform_tests
