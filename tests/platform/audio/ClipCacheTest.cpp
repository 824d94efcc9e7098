// Clips kept in the data folder: made once, read back in the next session,
// made again when their recipe changed or their file is damaged.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/synth/Oscillators.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

namespace fs = std::filesystem;

// Every call to session() builds its own library, so a clip can pass from one call to the next
// only through the files in folder_. made_ tells whether the recipe ran or a file was read.
class ClipCache : public ::testing::Test {
 protected:
  // A fresh library, as in a new session; counts the recipe's runs.
  ClipHandle session(std::uint64_t key, float hertz = 440.0f) {
    ClipLibrary library;
    library.setCacheFolder(folder_);
    library.define("beep", [this, hertz] {
      ++made_;
      return synth::toClip(synth::tone(synth::Waveform::Sine, hertz, 0.1f), "beep");
    }, key);
    // The recipe runs inside this call if no usable file is found. The returned handle keeps the
    // clip alive after the library is gone.
    return library.get("beep");
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> found;
    // The folder does not exist until a clip has been kept, and iterating over a missing folder
    // would throw.
    if (fs::exists(folder_))
      for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path());
    return found;
  }

  // Must stay declared above folder_, which is initialised from it.
  testing::TempFolder temp_{"outrider-clip-cache-"};
  fs::path folder_ = temp_.path() / "sounds";  // made by the first clip kept
  int made_ = 0;
};

TEST_F(ClipCache, AClipIsMadeOnceAndReadBackTheSameInTheNextSession) {
  const ClipHandle first = session(7);
  ASSERT_TRUE(first);
  ASSERT_EQ(files().size(), 1u);
  const ClipHandle second = session(7);
  ASSERT_TRUE(second);
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(second->name(), "beep");
  EXPECT_EQ(second->sampleRate(), first->sampleRate());
  EXPECT_EQ(second->channels(), first->channels());
  EXPECT_EQ(second->samples(), first->samples());
}

TEST_F(ClipCache, AChangedRecipeKeyMakesTheClipAgainAndDropsTheOldFile) {
  session(7, 440.0f);
  const ClipHandle changed = session(8, 880.0f);
  EXPECT_EQ(made_, 2);
  ASSERT_EQ(files().size(), 1u);
  session(8, 880.0f);
  EXPECT_EQ(made_, 2);
  // The recipe given here would make 440 Hz, yet the samples equal the 880 Hz clip: a matching key
  // alone decides that the file is used.
  EXPECT_EQ(session(8)->samples(), changed->samples());
}

// One way to spoil a kept file: apply edits the file's whole contents in place.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};
// GoogleTest finds this by its name and prints the case's name in place of raw bytes.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedClipFile : public ClipCache, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedClipFile, IsMadeAgainAndReplaced) {
  const ClipHandle good = session(7);
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files()[0];
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().apply(bytes);
  // The temporary stream closes at the end of this statement, so the damage is on disk before the
  // next session reads the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  const ClipHandle again = session(7);
  ASSERT_TRUE(again);
  // One run for the first session and one for the remake; the third session below must add none.
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(again->samples(), good->samples());
  session(7);  // the replaced file is good again
  EXPECT_EQ(made_, 2);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Flipping bits with a nonzero mask changes the byte whatever it was.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedClipFile,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"CutShort", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"HeaderOnly", [](std::string& b) { b.resize(40); }},
                      Damage{"FlippedSample", [](std::string& b) { b[b.size() - 3] ^= 0x5a; }},
                      Damage{"WrongMagic", [](std::string& b) { b[0] = 'X'; }},
                      Damage{"ImpossibleChannels", [](std::string& b) { b[20] = 9; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipCache, AFolderThatCannotBeWrittenIsToldOnceAndEveryClipStillPlays) {
  // An ordinary file at this path keeps the folder from being created.
  std::ofstream(folder_) << "a file where the folder should be";
  ClipLibrary library;
  library.setCacheFolder(folder_);
  for (const char* name : {"one", "two", "three"})
    library.define(name, [] { return synth::toClip(synth::tone(synth::Waveform::Sine, 440.0f, 0.1f), "x"); }, 7);
  ::testing::internal::CaptureStderr();
  // The clips are fetched while stderr is captured, because the complaint comes from trying to
  // keep them.
  for (const char* name : {"one", "two", "three"}) EXPECT_TRUE(library.get(name)) << name;
  const std::string told = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 matches only at the very start of the text.
  EXPECT_EQ(told.rfind("audio: sounds are not kept (", 0), 0u) << told;
  // One line break for three clips means that the message is not repeated.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

TEST_F(ClipCache, NoFolderOrNoKeyKeepsNothing) {
  {
    ClipLibrary library;
    library.define("beep", [] { return synth::toClip(synth::tone(synth::Waveform::Sine, 440.0f, 0.1f), "beep"); }, 7);
    EXPECT_TRUE(library.get("beep"));
  }
  // Key 0 turns keeping off even though a folder is set, so both sessions run the recipe. The
  // library above has a key but no folder, and its recipe does not count in made_.
  session(0);
  session(0);
  EXPECT_EQ(made_, 2);
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace outrider
