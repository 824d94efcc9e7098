/*
 * Checks which strings the link opener accepts and which it turns away, through a table of links
 * and one separate case for length. The table test gives every link a fresh runtime and compares
 * three traces of the same call: the returned value, the recorded event and what went to stderr.
 * Event recording and the stderr capture both have to start before the link is opened.
 */
#include "platform/links/LinkOpener.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace outrider {
namespace {

struct LinkCase {
  const char* name;
  const char* link;
  bool opened;
};
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class Links : public ::testing::TestWithParam<LinkCase> {};

// Headless runs log the open and start nothing, so this is safe to run anywhere.
TEST_P(Links, OnlyWholeWebLinksAreOpenedAndAnythingElseIsRefusedWithOneLine) {
  const LinkCase& c = GetParam();
  Runtime runtime;
  runtime.events().keepInMemory(true);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LinkOpener::of(runtime).open(c.link), c.opened);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(runtime.events().recorded("link.open").size(), c.opened ? 1u : 0u);
  EXPECT_EQ(runtime.events().recorded("link.refused").size(), c.opened ? 0u : 1u);
  // An accepted link prints nothing and a refused one prints exactly one line. The NewLine row
  // holds this even for a link that has a line break of its own.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.opened ? 0 : 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    ::testing::Values(LinkCase{"Https", "https://www.example.com/privacy", true},
                      LinkCase{"HttpWithQuery", "http://example.com/apps?id=a&b=c", true},
                      LinkCase{"UpperCaseScheme", "HTTPS://example.com", true},
                      LinkCase{"Empty", "", false}, LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"NoHost", "https://", false}, LinkCase{"NoHostPath", "https:///etc", false},
                      LinkCase{"LeadingSpace", " https://example.com", false},
                      LinkCase{"SpaceInside", "https://example.com/a b", false},
                      LinkCase{"ShellWords", "https://example.com/;rm -rf ~", false},
                      LinkCase{"NewLine", "https://example.com/\nsecond", false},
                      LinkCase{"OptionLike", "--help", false}, LinkCase{"Relative", "example.com", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix is 20 characters, so the link has kLongestLink + 20 and is over the limit whatever
// the constant is. Its form otherwise matches the links accepted above.
TEST(Links, AVeryLongLinkIsRefused) {
  Runtime runtime;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(LinkOpener::of(runtime).open("https://example.com/" + std::string(LinkOpener::kLongestLink, 'a')));
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace outrider
