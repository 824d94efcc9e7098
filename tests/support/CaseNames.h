#pragma once
// Names of table-driven cases as CTest lists them: a case's own words made
// into a test name ("malformed JSON" -> "MalformedJSON"), never a byte dump.
// A case type also gets a PrintTo beside it, for the "GetParam() =" that
// CTest shows with each name.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace outrider::testing {

inline std::string caseName(const std::string& words) {
  std::string name;
  bool capital = true;
  for (char c : words) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      capital = true;
      continue;
    }
    name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    capital = false;
  }
  return name.empty() ? "Unnamed" : name;
}

}  // namespace outrider::testing
