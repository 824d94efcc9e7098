/*
 * Starts from the defaults and overwrites each one whose entry in the "ads" section has the
 * expected type, so one bad value does not cost the others.
 */
#include "platform/ads/AdSettings.h"

#include <iostream>

namespace outrider {
namespace {

template <class T>
void readSetting(const nlohmann::json& section, const char* name, T& value, bool (nlohmann::json::*isType)() const) {
  auto found = section.find(name);
  if (found == section.end()) return;
  // The type is tested first because get would throw on a mismatch. is_number also accepts whole
  // numbers, so a loadSeconds of 2 is read as 2.0.
  if (((*found).*isType)()) {
    value = found->get<T>();
  } else {
    std::cerr << "settings.json: ads." << name << " should not be " << found->type_name() << "; using "
              << nlohmann::json(value).dump() << '\n';
  }
}

}  // namespace

AdSettings AdSettings::from(const nlohmann::json& settings) {
  AdSettings read;
  auto section = settings.find("ads");
  if (section == settings.end() || !section->is_object()) return read;
  readSetting(*section, "interstitialAdUnit", read.interstitialAdUnit, &nlohmann::json::is_string);
  readSetting(*section, "loadSeconds", read.loadSeconds, &nlohmann::json::is_number);
  readSetting(*section, "failToLoad", read.failToLoad, &nlohmann::json::is_boolean);
  return read;
}

}  // namespace outrider
