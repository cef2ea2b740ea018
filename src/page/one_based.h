// An array indexed from 1, as the page's number fields are counted: Zahl[1] is the first
// winning number, tipp[6] the last place of a tip.
#ifndef KUGELWERK_PAGE_ONE_BASED_H_
#define KUGELWERK_PAGE_ONE_BASED_H_

#include <array>
#include <cassert>
#include <cstddef>

template <class T, std::size_t N>
class OneBased {
 public:
  T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return items_[i - 1];
  }
  const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return items_[i - 1];
  }
  static constexpr std::size_t size() { return N; }
  void fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::array<T, N> items_{};
};

#endif  // KUGELWERK_PAGE_ONE_BASED_H_
