#pragma once
// TList: the class library's ordered list of references.

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vcl {

template <class T>
class TList {
public:
    using TCompare = int (*)(T* a, T* b);

    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at index; nullptr for an index outside 0..Count-1.
    T* operator[](int index) const {
        return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
    }
    T* Items(int index) const { return (*this)[index]; }

    int Add(T* item) {
        FItems.push_back(item);
        return Count() - 1;
    }
    int IndexOf(const void* item) const {
        auto it = std::find(FItems.begin(), FItems.end(), item);
        return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
    }
    // Deletes the first occurrence and closes the gap; the others keep their order.
    int Remove(const void* item) {
        const int index = IndexOf(item);
        if (index >= 0) FItems.erase(FItems.begin() + index);
        return index;
    }
    // Deletes the last occurrence: as Remove for an item listed once, and at once for one
    // near the end.
    int RemoveLast(const void* item) {
        const auto it = std::find(FItems.rbegin(), FItems.rend(), item);
        if (it == FItems.rend()) return -1;
        const auto index = static_cast<int>(FItems.rend() - it) - 1;
        FItems.erase(FItems.begin() + index);
        return index;
    }
    // Throw std::out_of_range for an index outside 0..Count-1 (Delete) or 0..Count (Insert).
    void Delete(int index) {
        if (index < 0 || index >= Count()) throw std::out_of_range("TList index out of bounds");
        FItems.erase(FItems.begin() + index);
    }
    void Insert(int index, T* item) {
        if (index < 0 || index > Count()) throw std::out_of_range("TList index out of bounds");
        FItems.insert(FItems.begin() + index, item);
    }
    void Clear() { FItems.clear(); }
    // Orders by a three-way comparison (negative, zero, positive). Callers may not rely on
    // the order of items that compare equal. A comparison that is not a consistent order
    // leaves the items in some order but never loses or duplicates one (std::sort would read
    // outside the list for such a comparison).
    void Sort(TCompare compare) {
        std::stable_sort(FItems.begin(), FItems.end(), [compare](T* a, T* b) { return compare(a, b) < 0; });
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<T*> FItems;
};

}  // namespace vcl
