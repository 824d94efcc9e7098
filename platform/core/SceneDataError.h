#pragma once

#include <stdexcept>
#include <string>

namespace outrider {

// Bad scene or template data. The message names the file, the object and the field.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace outrider
