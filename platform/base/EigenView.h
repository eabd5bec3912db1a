#pragma once
// Eigen sees a record only through this view: the used top-left block with the record's outer stride.
// Eigen code is 0-based; the shift from the record's 1-based indices happens here only.
#include "Record.h"

#include <Eigen/Core>

namespace corvane {

template <int Rows, int Cols, typename T> auto eigenView(RecordT<Rows, Cols, T>& r, int rows, int cols) {
    if constexpr (kChecked) {
        if (rows < 0 || rows > Rows || cols < 0 || cols > Cols)
            checkedFailure("view out of bounds", r.name(), rows, cols);
    }
    using M = Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic>;
    return Eigen::Map<M, 0, Eigen::OuterStride<>>(r.data(), rows, cols, Eigen::OuterStride<>(Rows));
}

template <int Rows, int Cols, typename T> auto eigenView(const RecordT<Rows, Cols, T>& r, int rows, int cols) {
    if constexpr (kChecked) {
        if (rows < 0 || rows > Rows || cols < 0 || cols > Cols)
            checkedFailure("view out of bounds", r.name(), rows, cols);
    }
    using M = Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic>;
    return Eigen::Map<const M, 0, Eigen::OuterStride<>>(r.data(), rows, cols, Eigen::OuterStride<>(Rows));
}

} // namespace corvane
