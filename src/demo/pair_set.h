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
        size_ = 0;
    }
    bool contains(int i, int r) const { return bits_[_index(i, r)]; }
    void insert(int i, int r) {
        if (bits_[_index(i, r)]) return;
        bits_[_index(i, r)] = true;
        ++size_;
    }
    std::size_t size() const { return size_; }

  private:
    std::size_t _index(int i, int r) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(r);
    }

    int columns_ = 0;
    std::vector<bool> bits_;
    std::size_t size_ = 0;
};
