/*
 * Builds one JSON record per event and sends it to the open file, the memory list or both. A
 * failed write doesn't interrupt the caller; it is remembered until the next openFile, and
 * closeFile reports it.
 */
#include "platform/core/EventLog.h"

#include "platform/core/Time.h"

namespace outrider {

EventLog::~EventLog() { closeFile(); }

bool EventLog::openFile(const std::string& path) {
  closeFile();
  writeFailed_ = false;
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

bool EventLog::closeFile() {
  // Buffered bytes may reach the disk only here, so the result of fclose counts as well.
  if (file_ && std::fclose(file_) != 0) writeFailed_ = true;
  file_ = nullptr;
  return !writeFailed_;
}

void EventLog::log(std::string_view event, nlohmann::json fields) {
  if (!active()) return;
  nlohmann::json line = {{"t", time_.scaledTime}, {"event", event}};
  // Copied after the built-in keys, so a caller's "t" or "event" would replace them.
  for (auto& [key, value] : fields.items()) line[key] = value;
  if (file_) {
    std::string text = line.dump() + "\n";
    // Flushed at once: a run that dies still leaves its log.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
      writeFailed_ = true;
  }
  if (keepInMemory_) recorded_.push_back(std::move(line));
}

std::vector<nlohmann::json> EventLog::recorded(std::string_view event) const {
  std::vector<nlohmann::json> found;
  for (const auto& line : recorded_)
    if (line["event"] == event) found.push_back(line);
  return found;
}

}  // namespace outrider
