#pragma once

#include <cstddef>
#include <vector>

// A set of pairs (i, r) of column indices, 0 <= i < rows and 0 <= r < columns, one bit each:
// a sum pass of 399 values records some 160 000 of them.
class PairSet {
  public:
    void reset(int rows, int columns) {
        columns_ = columns;
        bits_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), false);
    }
    bool contains(int i, int r) const { return bits_[_index(i, r)]; }
    void insert(int i, int r) { bits_[_index(i, r)] = true; }

  private:
    std::size_t _index(int i, int r) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(r);
    }

    int columns_ = 0;
    std::vector<bool> bits_;
};
