// Fixed-size arrays over a declared index range whose every access is tested against the range.
#pragma once

#include <cstddef>
#include <source_location>
#include <type_traits>

#include "platform/core/RuntimeAlert.h"

namespace platform {

// An index that remembers where it was used, so the alert can name the source unit and line.
struct Index {
    long long value;
    std::source_location where;

    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    constexpr Index(T v, const std::source_location& loc = std::source_location::current())
        : value(static_cast<long long>(v)), where(loc) {}
};

// Elements Low..High. An index outside the range never touches the array: after the alert a read gives a
// default value and a write goes nowhere.
template <typename T, long long Low, long long High>
class BoundedArray {
    static_assert(High >= Low, "an empty index range");

public:
    static constexpr long long low = Low;
    static constexpr long long high = High;
    static constexpr std::size_t count = static_cast<std::size_t>(High - Low + 1);

    T& operator[](Index i)
    {
        if (i.value < Low || i.value > High) [[unlikely]]
            return outOfRange(i);
        return items_[i.value - Low];
    }
    const T& operator[](Index i) const
    {
        if (i.value < Low || i.value > High) [[unlikely]]
            return outOfRange(i);
        return items_[i.value - Low];
    }

    static constexpr bool contains(long long i) { return i >= Low && i <= High; }
    // Tests an index once, raising the alert when it lies outside: for hot loops that then reach the
    // elements through data() at offsets the test has proved to stay inside.
    static bool checkIndex(Index i)
    {
        if (contains(i.value)) [[likely]]
            return true;
        raiseRangeAlert(i.value, Low, High, i.where);
        return false;
    }
    static constexpr std::size_t size() { return count; }
    void fill(const T& value) { for (auto& item : items_) item = value; }

    T* begin() { return items_; }
    T* end() { return items_ + count; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count; }
    T* data() { return items_; }
    const T* data() const { return items_; }

    friend bool operator==(const BoundedArray& a, const BoundedArray& b)
    {
        for (std::size_t k = 0; k < count; ++k)
            if (!(a.items_[k] == b.items_[k])) return false;
        return true;
    }

    T items_[count] = {};

private:
    static T& outOfRange(const Index& i)
    {
        raiseRangeAlert(i.value, Low, High, i.where);
        static T scratch;
        scratch = T{};
        return scratch;
    }
};

// The common case of the original's 0-based arrays: elements 0..Count-1.
template <typename T, std::size_t Count>
using Array0 = BoundedArray<T, 0, static_cast<long long>(Count) - 1>;

} // namespace platform
