#pragma once
// Every size the game accepts from data files and the command line, in one place
// (assets/README.md lists them for designers). Real content stays far below each:
// they exist so a damaged or hostile file ends in one clear message rather than
// a crash, a hang or all of memory.

#include <cstddef>

namespace outrider::limits {

// Bytes of one scene, template, animation or settings file.
constexpr std::size_t kDataFileBytes = 32u << 20;
// Nesting of JSON arrays and objects inside one data file.
constexpr int kJsonDepth = 128;
// Objects nested below a root object (children of children...), templates included.
constexpr int kObjectDepth = 32;
// Objects one scene load or one template copy may create.
constexpr int kObjectsPerLoad = 50000;
// Elements of one list field, and keys of one animation track.
constexpr std::size_t kListLength = 10000;
// Characters of one text value (names, paths, texts on screen).
constexpr std::size_t kTextLength = 4096;
// Objects one pool may hold (sound pools), and sections of one skid mark trail.
constexpr int kPoolSize = 4096;
constexpr int kSkidMarks = 65536;
// Entries taken over from a damaged store file.
constexpr std::size_t kSalvagedEntries = 100000;
// Bytes of one input timeline file, and entries in it.
constexpr std::size_t kTimelineBytes = 16u << 20;
constexpr std::size_t kTimelineEntries = 200000;

// Seconds on a countdown, and points of a score or one pickup: sums of them
// stay far from where a 32-bit count wraps.
constexpr int kCountdownSeconds = 1000000;
constexpr int kScorePoints = 1000000000;
constexpr int kPickupPoints = 1000000;

}  // namespace outrider::limits
