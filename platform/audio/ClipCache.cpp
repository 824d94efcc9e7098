/*
 * Stores a made clip as one file, a fixed header followed by its 16-bit samples, and reads it back
 * only if the header, the length and the checksum all agree. The recipe key is both in the file
 * name and in the header. Writing a clip also clears out files of the same name under other keys.
 */
#include "platform/audio/ClipCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/core/ContentHash.h"

namespace outrider {

namespace {

constexpr std::array<char, 4> kMagic = {'O', 'C', 'L', 'P'};
// Bump when the file layout changes, so old files are not reused.
constexpr std::uint32_t kFormatVersion = 1;

// Copied to and from disk byte for byte, so member order and types are the format. The 8-byte
// members fall on offsets 8, 24 and 32, which leaves no padding: 40 bytes in all.
struct FileHeader {
  std::array<char, 4> magic;
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t sampleRate;
  std::int32_t channels;
  std::uint64_t sampleCount;
  std::uint64_t samplesChecksum;
};

std::uint64_t checksum(const void* samples, std::size_t bytes) {
  ContentHash h;
  h.bytes(samples, bytes);
  return h.result();
}

// The dash ends the name, so the prefix for "hit" does not match files of "hit2".
std::string filePrefix(const std::string& name) { return name + "-"; }

}  // namespace

std::filesystem::path clipCacheFile(const std::filesystem::path& folder, const std::string& name,
                                    std::uint64_t recipeKey) {
  char key[24];
  std::snprintf(key, sizeof(key), "%016llx", static_cast<unsigned long long>(recipeKey));
  return folder / (filePrefix(name) + key + ".clip");
}

ClipHandle readCachedClip(const std::filesystem::path& file, const std::string& name, std::uint64_t recipeKey,
                          std::string& problem) {
  std::vector<std::uint8_t> data;
  if (!readWholeFile(file, data)) return nullptr;  // no file yet: not a problem
  FileHeader header;
  if (data.size() < sizeof(header)) {
    problem = "too short";
    return nullptr;
  }
  std::memcpy(&header, data.data(), sizeof(header));
  const std::size_t payload = data.size() - sizeof(header);
  // The count must fit the bytes present: 1000 samples need a payload of 2000, a file of 2040
  // bytes.
  if (header.magic != kMagic || header.version != kFormatVersion || header.key != recipeKey ||
      header.sampleCount * sizeof(std::int16_t) != payload) {
    problem = "bad header";
    return nullptr;
  }
  if (checksum(data.data() + sizeof(header), payload) != header.samplesChecksum) {
    problem = "checksum mismatch";
    return nullptr;
  }
  std::vector<std::int16_t> samples(header.sampleCount);
  std::memcpy(samples.data(), data.data() + sizeof(header), payload);
  // The checksum covers the samples alone; a sample rate or channel count that SoundClip's
  // constructor rejects ends here as a refusal.
  try {
    return std::make_shared<const SoundClip>(name, header.sampleRate, header.channels, std::move(samples));
  } catch (const std::invalid_argument& error) {
    problem = error.what();
    return nullptr;
  }
}

bool writeCachedClip(const std::filesystem::path& file, std::uint64_t recipeKey, const SoundClip& clip,
                     std::string& problem) {
  const auto& samples = clip.samples();
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  FileHeader header{kMagic,         kFormatVersion, recipeKey, clip.sampleRate(), clip.channels(), samples.size(),
                    checksum(samples.data(), bytes)};
  std::vector<std::uint8_t> data(sizeof(header) + bytes);
  std::memcpy(data.data(), &header, sizeof(header));
  std::memcpy(data.data() + sizeof(header), samples.data(), bytes);
  // Old files go only after the new one is in place, so a failed write leaves them untouched.
  if (!replaceFile(file, data, problem)) return false;

  // Files of the clip's earlier recipes are of no more use.
  std::error_code ec;
  // A match is the prefix, 16 hex digits and the 5 characters of ".clip": 25 in all for "hit". The
  // length test spares a longer name that merely begins alike.
  const std::string prefix = filePrefix(clip.name());
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string other = entry.path().filename().string();
    if (entry.path() != file && other.starts_with(prefix) && other.ends_with(".clip") &&
        other.size() == prefix.size() + 16 + 5)
      std::filesystem::remove(entry.path(), ec);
  }
  return true;
}

}  // namespace outrider
