#pragma once
// A 64-bit multiply-rotate hash over whole words, for the caches kept in the
// data folder: fast on large arrays and good enough to tell contents and
// damaged files apart (not meant to resist forgery).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace outrider {

class ContentHash {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      mix(w);
      p += 8;
      size -= 8;
    }
    std::uint64_t tail = 0;
    if (size) std::memcpy(&tail, p, size);
    mix(tail ^ (std::uint64_t(size) << 56));
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof(T));
  }
  void text(std::string_view s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t result() const {
    std::uint64_t z = state_ + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

 private:
  void mix(std::uint64_t w) {
    state_ ^= w * 0x87c37b91114253d5ull;
    state_ = ((state_ << 31) | (state_ >> 33)) * 0x4cf5ad432745937full + 0x52dce729;
  }
  std::uint64_t state_ = 0x6a09e667f3bcc909ull;
};

}  // namespace outrider
