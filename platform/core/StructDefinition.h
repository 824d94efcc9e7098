/*
 * Lets a plain struct be read from and written to JSON by listing its members once, in
 * S::describe. That list pairs each name with a reader and a writer, and the FieldCodec functions
 * at the end walk it. Members go through the FieldCodec of their own type, so described structs
 * can nest.
 */
#pragma once
// Fields of a plain data struct nested in a component (wheel settings, gears, ...).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace outrider {

template <class S>
class StructDefinition {
 public:
  struct Field {
    std::string name;
    std::function<void(S&, const Json&, LoadContext&)> read;
    std::function<Json(const S&)> write;
  };

  template <class M>
  StructDefinition& field(std::string name, M S::*member) {
    // The closures hold a pointer to member, not an object, so one definition serves every S.
    fields_.push_back({std::move(name),
                       [member](S& s, const Json& data, LoadContext& context) {
                         FieldCodec<M>::read(data, s.*member, context);
                       },
                       [member](const S& s) { return FieldCodec<M>::write(s.*member); }});
    return *this;
  }
  const std::vector<Field>& fields() const { return fields_; }

  static const StructDefinition& get() {
    static const StructDefinition definition = [] {
      StructDefinition made;
      S::describe(made);
      return made;
    }();
    return definition;
  }

 private:
  std::vector<Field> fields_;
};

template <class S>
void FieldCodec<S, std::enable_if_t<DescribedStruct<S>>>::read(const Json& data, S& value, LoadContext& context) {
  if (!data.is_object()) context.fail("expected an object");
  const auto& definition = StructDefinition<S>::get();
  std::string outer = context.where().field;
  // Driven by the data: a member the data does not name keeps the value it had.
  for (const auto& [key, entry] : data.items()) {
    const typename StructDefinition<S>::Field* field = nullptr;
    for (const auto& candidate : definition.fields())
      if (candidate.name == key) field = &candidate;
    // Extends the place named in errors: "gear" with key "ratio" becomes "gear.ratio". Built from
    // the saved outer each time, so keys do not pile up.
    context.where().field = outer + "." + key;
    // Must not return, as field is used next.
    if (!field) context.fail("unknown field");
    field->read(value, entry, context);
  }
  context.where().field = outer;
}

template <class S>
Json FieldCodec<S, std::enable_if_t<DescribedStruct<S>>>::write(const S& value) {
  Json out = Json::object();
  for (const auto& field : StructDefinition<S>::get().fields()) out[field.name] = field.write(value);
  return out;
}

}  // namespace outrider
