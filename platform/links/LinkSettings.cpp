/*
 * Finds the section once and copies four named strings out of it through one shared lambda, so
 * each key gets the same treatment.
 */
#include "platform/links/LinkSettings.h"

#include <iostream>

namespace outrider {

LinkSettings LinkSettings::from(const nlohmann::json& settings) {
  LinkSettings read;
  auto section = settings.find("links");
  if (section == settings.end() || !section->is_object()) return read;
  auto take = [&](const char* name, std::string& value) {
    auto found = section->find(name);
    // An absent key is passed over silently; only a value of the wrong type is reported.
    if (found == section->end()) return;
    if (found->is_string())
      value = found->get<std::string>();
    else
      std::cerr << "settings.json: links." << name << " should be text, not " << found->type_name() << '\n';
  };
  take("appURL", read.appURL);
  take("moreappsURL", read.moreappsURL);
  take("privacyPolicy", read.privacyPolicy);
  take("privacyPolicyPartner1", read.privacyPolicyPartner1);
  return read;
}

}  // namespace outrider
