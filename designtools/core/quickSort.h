#pragma once
// Two in-place sorts, largest first. Tables are reached through their call operator, so Records, Vecs and
// the callers' own tables use the same code.
namespace corvane::quickSort {

// Orders columns 0..lastColumn of table(column, row) by their value in keyRow, largest first; each exchange
// moves rows 0..lastRow of the two columns. A column is displaced only by a strictly greater key.
template <typename Table> void SortColumnsByRow(Table& table, int lastColumn, int keyRow, int lastRow) {
    for (int i = 0; i < lastColumn; ++i)
        for (int j = i + 1; j <= lastColumn; ++j)
            if (table(j, keyRow) > table(i, keyRow))
                for (int r = 0; r <= lastRow; ++r) {
                    const double t = table(i, r);
                    table(i, r) = table(j, r);
                    table(j, r) = t;
                }
}

// Orders list(1)..list(n), largest first (bubble passes until one exchanges nothing).
template <typename List> void BubbleSortList(List& list, int n) {
    for (int last = n - 1; last >= 1; --last) {
        bool exchanged = false;
        for (int b = 1; b <= last; ++b)
            if (list(b) < list(b + 1)) {
                const double t = list(b + 1);
                list(b + 1) = list(b);
                list(b) = t;
                exchanged = true;
            }
        if (!exchanged)
            break;
    }
}

} // namespace corvane::quickSort
