#pragma once
// Two-dimensional records of Doubles (or Singles) laid out column by column, addressed with 1-based
// (row, column) indices or with the 0-based element number N = (i - 1) + Rows * (j - 1).
#include "Checked.h"

#include <algorithm>
#include <array>
#include <memory>

namespace corvane {

namespace detail {
// Storage of a record: a plain array up to 4096 values, a heap block above (nothing large on the stack).
template <typename T, int N, bool Small = (N <= 4096)> struct RecordStore {
    std::array<T, N> a{};
    T* ptr() { return a.data(); }
    const T* ptr() const { return a.data(); }
};
template <typename T, int N> struct RecordStore<T, N, false> {
    std::unique_ptr<T[]> a{new T[N]()};
    RecordStore() = default;
    RecordStore(const RecordStore& o) : a(new T[N]) { std::copy(o.a.get(), o.a.get() + N, a.get()); }
    RecordStore& operator=(const RecordStore& o) {
        std::copy(o.a.get(), o.a.get() + N, a.get());
        return *this;
    }
    T* ptr() { return a.get(); }
    const T* ptr() const { return a.get(); }
};
} // namespace detail

template <int Rows, int Cols, typename T = double> class RecordT {
    static_assert(Rows > 0 && Cols > 0);

  public:
    using value_type = T;
    static constexpr int rows = Rows;
    static constexpr int cols = Cols;
    static constexpr int size = Rows * Cols;

    explicit RecordT(const char* name = "Record") : name_(name) {}
    RecordT(const RecordT& o) : store_(o.store_), name_(o.name_) {}
    // Assignment copies the values; the record keeps its own name.
    RecordT& operator=(const RecordT& o) {
        store_ = o.store_;
        return *this;
    }

    T& operator()(int i, int j) { return store_.ptr()[index(i, j)]; }
    const T& operator()(int i, int j) const { return store_.ptr()[index(i, j)]; }

    T& element(int n) { return store_.ptr()[checkElement(n)]; }
    const T& element(int n) const { return store_.ptr()[checkElement(n)]; }

    // For library calls: the first element; the values follow column by column.
    T* data() { return store_.ptr(); }
    const T* data() const { return store_.ptr(); }

    const char* name() const { return name_; }
    void fill(T v) { std::fill(data(), data() + size, v); }
    bool operator==(const RecordT& o) const { return std::equal(data(), data() + size, o.data()); }

  private:
    int index(int i, int j) const {
        if constexpr (kChecked) {
            if (i < 1 || i > Rows || j < 1 || j > Cols)
                checkedFailure("index out of bounds", name_, i, j);
        }
        return (i - 1) + Rows * (j - 1);
    }
    int checkElement(int n) const {
        if constexpr (kChecked) {
            if (n < 0 || n >= size)
                checkedFailure("element out of bounds", name_, n);
        }
        return n;
    }

    detail::RecordStore<T, Rows * Cols> store_;
    const char* name_;
};

template <int Rows, int Cols> using Record = RecordT<Rows, Cols, double>;
template <int Rows, int Cols> using RecordF = RecordT<Rows, Cols, float>;

// One-dimensional array indexed by its declared bounds Lo..Hi.
template <int Lo, int Hi, typename T = double> class Vec {
    static_assert(Hi >= Lo);

  public:
    using value_type = T;
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr int size = Hi - Lo + 1;

    explicit Vec(const char* name = "Vec") : name_(name) {}
    Vec(const Vec& o) : store_(o.store_), name_(o.name_) {}
    Vec& operator=(const Vec& o) {
        store_ = o.store_;
        return *this;
    }

    T& operator()(int i) { return store_.ptr()[index(i)]; }
    const T& operator()(int i) const { return store_.ptr()[index(i)]; }
    T* data() { return store_.ptr(); }
    const T* data() const { return store_.ptr(); }
    const char* name() const { return name_; }
    void fill(T v) { std::fill(data(), data() + size, v); }
    bool operator==(const Vec& o) const { return std::equal(data(), data() + size, o.data()); }

  private:
    int index(int i) const {
        if constexpr (kChecked) {
            if (i < Lo || i > Hi)
                checkedFailure("index out of bounds", name_, i);
        }
        return i - Lo;
    }
    detail::RecordStore<T, Hi - Lo + 1> store_;
    const char* name_;
};

} // namespace corvane
