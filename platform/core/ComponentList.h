#pragma once
// The components of one type as a service walks them (Runtime::componentsOf):
// by index up to the count there was when the list was taken, so one created
// meanwhile (it joins at the end) waits for the next walk.

#include <cstddef>
#include <vector>

namespace outrider {

class Component;

template <class T>
class ComponentList {
 public:
  explicit ComponentList(const std::vector<Component*>& items) : items_(&items), count_(items.size()) {}

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>((*items_)[i]); }

  class Iterator {
   public:
    Iterator(const ComponentList* list, size_t at) : list_(list), at_(at) {}
    T* operator*() const { return (*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const ComponentList* list_;
    size_t at_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }

 private:
  const std::vector<Component*>* items_;
  size_t count_;
};

}  // namespace outrider
