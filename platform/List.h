#pragma once
// TList: the class library's ordered list of references.

#include <algorithm>
#include <vector>

namespace vcl {

template <class T>
class TList {
public:
    using TCompare = int (*)(T* a, T* b);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Index must lie in 0..Count-1; callers check (the controls never index outside).
    T* operator[](int index) const { return FItems[static_cast<size_t>(index)]; }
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
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Insert(int index, T* item) { FItems.insert(FItems.begin() + index, item); }
    void Clear() { FItems.clear(); }
    // Orders by a three-way comparison (negative, zero, positive). Not stable: items that
    // compare equal may end in any order.
    void Sort(TCompare compare) {
        std::sort(FItems.begin(), FItems.end(), [compare](T* a, T* b) { return compare(a, b) < 0; });
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<T*> FItems;
};

}  // namespace vcl
