/*
 * Checks the XML form of the mission records in both directions: serialised and parsed back,
 * reserialised as a whole document, reduced to ASCII, and written to disk as an ASCII copy. One
 * sample with awkward texts and numbers feeds most of the round trips. Two parameterised suites
 * add tables of bad documents, each with a piece of its expected error, and of byte strings with
 * their ASCII form. The tests that touch the disk work in a temporary folder of their own, which
 * is removed after each test.
 */
#include "platform/xml/MissionsXml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace platform::xml {
namespace {
namespace fs = std::filesystem;

// Two records that stress the format: text outside ASCII, markup characters, quotes, padding and
// both ends of the 32-bit integer range. Equality after a round trip therefore covers escaping,
// whitespace and number parsing at once.
Missions Sample() {
  Mission first;
  first.objective = {"Reach the gate", "Kill 5 zombies"};
  first.instructions = {"Tap to fire"};
  first.mission1 = "Finish the level";
  first.mission2 = "Kill 3 with head shots";
  first.mission3 = "Caf\xc3\xa9 \xe2\x82\xac <&> \"quoted\"";  // "Café € <&> "quoted""
  first.clear1 = 1;
  first.clear2 = -2;
  first.clear3 = 2147483647;
  first.xp1 = 100;
  first.xp2 = 200;
  first.xp3 = 300;
  first.cash1 = 400;
  first.cash2 = 500;
  // The lowest int is spelled as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  first.cash3 = -2147483647 - 1;
  Mission second;  // no objective or instruction lines, empty texts
  // A line of nothing but spaces has to survive as it is; a parser that trims or drops blank text
  // would break the comparison of records.
  second.objective = {"  "};
  second.mission1 = " padded ";
  return Missions{{first, second}};
}

// Binary mode keeps the bytes as they are on disk, without newline translation. An empty file, or
// one that cannot be opened, gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MissionsXml, RoundTripsThroughTextAndThroughTheLoadersReserialisation) {
  const Missions records = Sample();
  const std::string text = SerializeMissions(records);
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << text;
  const ParsedMissions parsed = ParseMissions(text);
  // ASSERT rather than EXPECT, because the next line dereferences the result.
  ASSERT_TRUE(parsed.missions) << parsed.error;
  EXPECT_EQ(*parsed.missions, records);

  // The reserialised text is parsed before it is compared, so this pass asks for equal records and
  // not for equal layout.
  const ReserializedDocument again = ReserializeDocument(text);
  ASSERT_TRUE(again.text) << again.error;
  const ParsedMissions reparsed = ParseMissions(*again.text);
  ASSERT_TRUE(reparsed.missions) << reparsed.error;
  EXPECT_EQ(*reparsed.missions, records);
}

TEST(MissionsXml, WritesFieldsInFileOrder) {
  const std::string text = SerializeMissions(Sample());
  const char* order[] = {"<Missions>",     "<Mission>",  "<objective>Reach", "<objective>Kill",
                         "<instructions>", "<mission1>", "<mission2>",       "<mission3>",
                         "<clear1>",       "<clear2>",   "<clear3>",         "<xp1>",
                         "<xp2>",          "<xp3>",      "<cash1>",          "<cash2>",
                         "<cash3>",        "</Mission>", "<Mission>"};
  std::size_t at = 0;
  for (const char* tag : order) {
    const std::size_t next = text.find(tag, at);
    ASSERT_NE(next, std::string::npos) << tag << " missing or out of order in\n" << text;
    // The search resumes behind the last hit, so a tag that occurs only earlier in the text counts
    // as missing. The second <Mission> in the list is thus found after the first record has
    // closed.
    at = next + 1;
  }
  EXPECT_EQ(text.find("xmlns"), std::string::npos);
}

// The first record has its elements out of file order and most of them absent: reading goes by
// element name, an absent number stays 0 and an absent list stays empty. " 7 " and "+9" show that
// surrounding blanks and one plus sign are accepted in numbers, and the CDATA text arrives with
// its angle brackets intact.
TEST(MissionsXml, ReadsRecordsInLevelOrderAndSkipsUnknownElements) {
  const ParsedMissions parsed = ParseMissions(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- levels -->\n<Missions>\n"
      "  <Mission><xp1> 7 </xp1><note>skipped</note><cash1>+9</cash1><objective>a</objective></Mission>\n"
      "  <Other/>\n"
      "  <Mission><mission1><![CDATA[<b>bold</b>]]></mission1><objective>b</objective>"
      "<objective>c</objective></Mission>\n"
      "</Missions>\n");
  ASSERT_TRUE(parsed.missions) << parsed.error;
  ASSERT_EQ(parsed.missions->missions.size(), 2u);
  const Mission& one = parsed.missions->missions[0];
  EXPECT_EQ(one.xp1, 7);
  EXPECT_EQ(one.cash1, 9);
  EXPECT_EQ(one.xp2, 0);
  EXPECT_EQ(one.objective, std::vector<std::string>{"a"});
  EXPECT_TRUE(one.instructions.empty());
  const Mission& two = parsed.missions->missions[1];
  EXPECT_EQ(two.mission1, "<b>bold</b>");
  EXPECT_EQ(two.objective, (std::vector<std::string>{"b", "c"}));
}

// The name becomes the last part of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores.
struct BadCase {
  const char* name;
  const char* xml;
  const char* error;  // a piece of the expected error text
};

class MissionsXmlRejects : public ::testing::TestWithParam<BadCase> {};

// Beyond its own piece of text, each error has to give a line, even for an empty document.
TEST_P(MissionsXmlRejects, WithAnErrorThatSaysWhere) {
  const ParsedMissions parsed = ParseMissions(GetParam().xml);
  EXPECT_FALSE(parsed.missions);
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
  EXPECT_NE(parsed.error.find("line "), std::string::npos) << parsed.error;
}

// Two newlines put <xp2> on the third line and two blanks of indent put its bracket in column 3,
// which is the position the NotANumber case expects.
constexpr const char* kNumberAtLine3 = "<Missions>\n<Mission>\n  <xp2>ten</xp2></Mission></Missions>";

// The number cases sit just outside what is accepted: 2147483648 and -2147483649 are one step
// beyond the int range, and a fraction, a second sign, a hex prefix or a second number is refused
// rather than read up to the first bad character. SecondRecord shows that records are counted from
// 1 and that an empty <Mission/> before the bad one is no error.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MissionsXmlRejects,
    ::testing::Values(
        BadCase{"Empty", "", "no root element"}, BadCase{"Blank", "  \n ", "no root element"},
        BadCase{"PlainText", "Missions", "text outside"},
        BadCase{"Unclosed", "<Missions><Mission>", "malformed"},
        BadCase{"Mismatched", "<Missions></Mission>", "line 1, column"},
        BadCase{"WrongRoot", "<Mission><xp1>1</xp1></Mission>", "expected <Missions>"},
        BadCase{"TwoRoots", "<Missions/>\n<Missions/>", "line 2, column 1"},
        BadCase{"TrailingText", "<Missions/>junk", "text outside"},
        BadCase{"NotANumber", kNumberAtLine3, "Mission 1 at line 3, column 3"},
        BadCase{"EmptyNumber", "<Missions><Mission><cash1/></Mission></Missions>", "<cash1> holds \"\""},
        BadCase{"Fraction", "<Missions><Mission><xp1>1.5</xp1></Mission></Missions>", "not an integer"},
        BadCase{"TooLarge", "<Missions><Mission><xp1>2147483648</xp1></Mission></Missions>",
                "not an integer"},
        BadCase{"TooSmall", "<Missions><Mission><xp1>-2147483649</xp1></Mission></Missions>",
                "not an integer"},
        BadCase{"TwoSigns", "<Missions><Mission><xp1>+-1</xp1></Mission></Missions>", "not an integer"},
        BadCase{"Hex", "<Missions><Mission><xp1>0x10</xp1></Mission></Missions>", "not an integer"},
        BadCase{"TwoNumbers", "<Missions><Mission><xp1>1 2</xp1></Mission></Missions>", "not an integer"},
        BadCase{"SecondRecord", "<Missions><Mission/><Mission><clear3>x</clear3></Mission></Missions>",
                "Mission 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// On failure the text stays unset and the reason is in error, the same shape as a failed parse.
TEST(MissionsXml, ReserializeReportsMalformedXml) {
  const ReserializedDocument out = ReserializeDocument("<Missions><Mission></Missions>");
  EXPECT_FALSE(out.text);
  EXPECT_NE(out.error.find("malformed XML at line 1"), std::string::npos) << out.error;
}

struct AsciiCase {
  const char* utf8;
  const char* ascii;
};

class MissionsAscii : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(MissionsAscii, OneQuestionMarkPerCharacter) {
  EXPECT_EQ(ToAscii(GetParam().utf8), GetParam().ascii);
}

// A valid sequence gives one mark whatever its length: the three bytes of the euro sign and the
// four of the emoji give one each. Bytes that form no valid character give one mark per byte: the
// cut-off e2 82 gives two, the overlong c0 af two, the surrogate ed a0 80 three. The euro literal
// is split before "5" because a hex escape would otherwise take the digit as part of itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, MissionsAscii,
    ::testing::Values(AsciiCase{"plain <text>", "plain <text>"}, AsciiCase{"caf\xc3\xa9", "caf?"},
                      AsciiCase{"\xe2\x82\xac"
                                "5",
                                "?5"},
                      AsciiCase{"\xf0\x9f\x98\x80!", "?!"}, AsciiCase{"\xe6\x95\x8c\xe4\xba\xba", "??"},
                      AsciiCase{"\xff", "?"}, AsciiCase{"\xe2\x82", "??"}, AsciiCase{"\xc0\xaf", "??"},
                      AsciiCase{"\xed\xa0\x80", "???"}, AsciiCase{"\x80x", "?x"}));

class MissionsCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: CTest runs each test as its own process, side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(::testing::TempDir()) /
             ("missions_copy_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since one test counts the
    // entries in this folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(MissionsCopy, IsAsciiWhileTheParsedRecordsKeepUtf8) {
  const Missions records = Sample();
  const fs::path copy = folder / "Missions.xml";
  ASSERT_TRUE(WriteMissionsCopy(copy, records));

  const std::string text = ReadAll(copy);
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"us-ascii\"?>")) << text;
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
  // the comparison.
  for (char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
  // Both characters outside ASCII turn into one question mark each, while the markup characters
  // stay escaped as entities.
  EXPECT_NE(text.find("Caf? ? &lt;&amp;&gt;"), std::string::npos) << text;

  const ParsedMissions fromCopy = ParseMissions(text);
  ASSERT_TRUE(fromCopy.missions) << fromCopy.error;
  EXPECT_EQ(fromCopy.missions->missions[0].mission3, "Caf? ? <&> \"quoted\"");
  EXPECT_EQ(ParseMissions(SerializeMissions(records)).missions->missions[0].mission3,
            records.missions[0].mission3);
}

// The copy is written by hand, not through a DOM: byte for byte what pugixml writes for the records.
TEST(MissionsCopyText, IsWhatPugixmlWritesInAscii) {
  Missions tricky = Sample();
  Mission& odd = tricky.missions[1];
  // Covers an empty line, tab, newline and carriage return, control bytes, and text that already
  // looks like an entity and must be escaped once more.
  odd.objective = {"", "tab\tline\nfeed\rreturn", std::string("bell\x07 esc\x1b unit\x1f"), "&amp; already"};
  odd.instructions = {"\xe6\x95\x8c\xe4\xba\xba", "\xff\x80 broken"};
  // The length is given because a plain literal would end at the zero byte: 6 bytes of "before",
  // the zero and 5 of "after" make 12.
  odd.mission2 = std::string("before\0after", 12);
  for (const Missions& records : {tricky, Missions{}}) {
    // The expected text comes from the UTF-8 serialiser, reduced to ASCII and with the encoding
    // name in the declaration exchanged. The exchange needs that declaration to be there, as
    // replace throws when find comes back with npos. The empty Missions in the loop covers a
    // document without records.
    std::string expected = ToAscii(SerializeMissions(records));
    const std::string utf8 = "encoding=\"utf-8\"";
    expected.replace(expected.find(utf8), utf8.size(), "encoding=\"us-ascii\"");
    EXPECT_EQ(MissionsCopyText(records), expected);
  }
}

TEST_F(MissionsCopy, ReplacesTheOldCopyAndLeavesNoTemporaryFile) {
  const fs::path copy = folder / "Missions.xml";
  std::ofstream(copy) << "an older, longer copy that must be gone entirely";
  Missions one;
  one.missions.resize(1);
  one.missions[0].mission1 = "new";
  ASSERT_TRUE(WriteMissionsCopy(copy, one));
  const ParsedMissions parsed = ParseMissions(ReadAll(copy));
  ASSERT_TRUE(parsed.missions) << parsed.error;
  EXPECT_EQ(*parsed.missions, one);
  // Counts the entries left in the folder: the copy itself and nothing beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(MissionsCopy, AMissingFolderFailsWithALogLine) {
  // Created before the write so that it is listening when the failure is logged.
  platform::engine::LogSink log;
  EXPECT_FALSE(WriteMissionsCopy(folder / "absent" / "Missions.xml", Sample()));
  EXPECT_TRUE(log.Contains("cannot be written"));
}

}  // namespace
}  // namespace platform::xml
