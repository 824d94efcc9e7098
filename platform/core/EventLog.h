#pragma once
// The --log-events file: one JSON object per line with "t" (scaled seconds since
// start) and "event". Also kept in memory for tests when asked.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace outrider {

struct Time;

class EventLog {
 public:
  explicit EventLog(const Time& time) : time_(time) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // False (with errno set) when the file cannot be opened.
  bool openFile(const std::string& path);
  // Closes the file; false when any line could not be written (a full disk).
  bool closeFile();
  void keepInMemory(bool keep) { keepInMemory_ = keep; }
  bool active() const { return file_ || keepInMemory_; }

  void log(std::string_view event, nlohmann::json fields = nlohmann::json::object());
  const std::vector<nlohmann::json>& recorded() const { return recorded_; }
  std::vector<nlohmann::json> recorded(std::string_view event) const;

 private:
  const Time& time_;
  std::FILE* file_ = nullptr;
  bool writeFailed_ = false;
  bool keepInMemory_ = false;
  std::vector<nlohmann::json> recorded_;
};

}  // namespace outrider
