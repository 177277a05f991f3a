/*
 * Pins down the text form of levels: parsing and writing it, the count check, the padded form for
 * analysis, the seeded shuffle and the level lists on disk. The parser tests compare values or
 * exceptions directly. The file tests write a list into a temporary folder, read it back, and
 * compare either the levels or the position and reason given in the error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "base/tsv.hpp"
#include "game/levels/analysis_level_config.hpp"
#include "game/levels/collection_util.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/level_parser.hpp"
#include "support/temp_folder.hpp"

namespace vialto::game {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The text holds tubes but no number, so the number is set after parsing.
NormalLevel Level(int number, std::string_view text) {
    NormalLevel level = LevelParser::ToNormal(text);
    level.levelIndex = number;
    return level;
}

TEST(LevelText, ReadsTubesFromTheBottomUp) {
    // The gap in 'a*b' makes the whole tube read as empty, and what follows the first closing
    // bracket is ignored. Both empty tubes are written back as '****'.
    const NormalLevel level = LevelParser::ToNormal("x [ 'am' , 'a*b','' ] ['ignored']");

    EXPECT_EQ(level.bottles, (std::vector<BottleData>{{{{BallColor::Red}, {BallColor::Gray}}}, {}, {}}));
    EXPECT_EQ(LevelParser::ToText(level), "['am','****','****']");
}

TEST(LevelText, RejectsMissingBracketsAndQuotes) {
    for (const char* text : {"", "'ab']", "]['ab'", "[]", "['ab',]", "['ab','cd]", "[ab]"}) {
        EXPECT_THROW(LevelParser::ToNormal(text), std::invalid_argument) << text;
    }
}

TEST(LevelText, ATubeIsCompleteWhenFullOfOneColour) {
    EXPECT_TRUE(LevelParser::ToBottle("aaaa").IsComplete(4));
    // Four equal characters are not enough: the backtick, which ASCII places just before 'a', must
    // not pass as a colour.
    for (const char* tube : {"aaa", "aaab", "", "````"})
        EXPECT_FALSE(LevelParser::ToBottle(tube).IsComplete(4)) << tube;
}

TEST(LevelText, CheckReportsEveryFaultyLevel) {
    // The old text must be gone after a successful check, so the string does not start out empty.
    std::string info = "stale";
    const std::vector good = {Level(2, "['aab','bbaab']"), Level(3, "['aaaa','']"), Level(4, "['aaaa','','']")};
    EXPECT_TRUE(LevelParser::CheckLevel(good, info));
    EXPECT_EQ(info, "");

    // Level 7 has one c, three a and four b, so c and a are named in order of appearance. The
    // correct level between the faulty ones adds nothing to the text.
    const std::vector bad = {Level(3, "['aaaa','','','']"), good[2], Level(7, "['caaa','bbbb','']"),
                             Level(8, "['aaaa']")};
    EXPECT_FALSE(LevelParser::CheckLevel(bad, info));
    EXPECT_EQ(info,
              "关卡[3]\n空瓶数不正确\n\n"
              "关卡[7]\n\n颜色[c]数目不正确,颜色[a]数目不正确,\n"
              "关卡[8]\n空瓶数不正确\n\n");
}

TEST(LevelText, AnalysisTextIsPaddedAndCut) {
    AnalysisLevelConfig config;
    EXPECT_EQ(config.ToAnalysisStr(), "");

    config.NormalLevel = Level(1, "['fj','','abcde']");
    EXPECT_EQ(config.ToAnalysisStr(), "[fj**,****,abcde]");

    // "[abcd" and 19 times ",abcd" make exactly 100 characters, so the cut falls behind the
    // twentieth tube and drops the closing bracket.
    config.NormalLevel->bottles.assign(25, LevelParser::ToBottle("abcd"));
    EXPECT_THAT(config.ToAnalysisStr(), testing::AllOf(testing::SizeIs(100), testing::EndsWith(",abcd")));
}

TEST(Shuffle, GivesTheSameOrderForEver) {
    // A seed and its negative give one order, and the smallest int32, which has no positive
    // counterpart, behaves like 0.
    const std::pair<int32_t, std::string_view> cases[] = {
        {0, "jeagckdbfhli"},
        {2001, "jdahgclifekb"},
        {-2001, "jdahgclifekb"},
        {1'500'000'000, "flhkibjgdeca"},
        {std::numeric_limits<int32_t>::min(), "jeagckdbfhli"},
    };
    for (const auto& [seed, expected] : cases) {
        std::vector<char> letters = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
        CollectionUtil::Shuffle(letters, seed);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), expected) << seed;
    }
}

class LevelFile : public testing::Test {
protected:
    Path Write(std::string_view content) {
        Files::System().Write(_folder / "list.tsv", content);
        return _folder / "list.tsv";
    }

    test::TempFolder _folder;
};

TEST_F(LevelFile, ReadsWhatWasWritten) {
    const std::vector normal = {Level(1, "['ab','']"), NormalLevel{2, true, 6, Level(0, "['abcdef','']").bottles}};
    EXPECT_EQ(ReadNormalLevels(Write(FormatLevels(normal))), normal);

    // A special level has a number of its own besides that of the level inside it, here 5 and 1,
    // and both must survive.
    const std::vector<SpecialLevel> special = {{5, normal[0]}, {12, normal[1]}};
    EXPECT_EQ(ReadSpecialLevels(Write(FormatLevels(special))), special);
}

TEST_F(LevelFile, NamesTheFileAndLineOfAMalformedRecord) {
    const std::string start = "levelIndex\tisHideLevel\tbottleHeight\tbottles\r\n# note\n\n1\t0\t4\t['a']\n";
    const std::pair<const char*, const char*> cases[] = {
        {"2\t0\t4", "3 cells"},
        {"3\t0\t4\t['a']", "levelIndex"},
        {"x\t0\t4\t['a']", "levelIndex"},
        {"2\t2\t4\t['a']", "isHideLevel"},
        {"2\t0\t0\t['']", "bottleHeight"},
        {"2\t0\t4\t['a',b]", "tube 2"},
        {"2\t0\t4\t['an']", "bottles"},
        {"2\t0\t2\t['aaa']", "bottles"},
    };
    for (const auto& [record, reason] : cases) {
        EXPECT_THAT([&] { ReadNormalLevels(Write(start + record)); },
                    ThrowsMessage<DataFileError>(HasSubstr(std::string("list.tsv:5: ") + reason)));
    }
    EXPECT_THAT([&] { ReadSpecialLevels(Write(start)); },
                ThrowsMessage<DataFileError>(HasSubstr(":1: expected the header")));
    EXPECT_THROW(ReadNormalLevels(Write("")), DataFileError);
    EXPECT_THROW(ReadNormalLevels(_folder / "missing.tsv"), FileError);
}

}  // namespace
}  // namespace vialto::game
