#pragma once
// A template (assets/templates/NAME.json) named in scene data, checked at load.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace outrider {

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::string name, std::shared_ptr<const nlohmann::json> data)
      : name_(std::move(name)), data_(std::move(data)) {}

  const std::string& name() const { return name_; }
  const nlohmann::json* data() const { return data_.get(); }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> data_;
};

}  // namespace outrider
