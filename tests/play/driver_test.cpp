/*
 * Runs the built programs as child processes and checks how they answer commands, refuse bad input
 * and end. A refused launch gives a single line of explanation, nothing on the output that
 * ReadLine reads, and status 1, or 2 for a wrong command line. Refusal checks this and returns the
 * line, so that a test can look for the cause in it. Several tests also make sure that a refused
 * launch has left no files behind.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/play_test.hpp"

namespace vialto::test {
namespace {

using testing::HasSubstr;

class Driver : public PlayTest {
protected:
    /// Expects a launch to be refused with one line, which it gives, and that status: 2 for a wrong command line.
    std::string Refusal(const std::string& program, std::vector<std::string> arguments, int status = 1) const {
        // Goes in front, so that a --data-dir among a case's own arguments comes later and is the
        // one that counts.
        arguments.insert(arguments.begin(), {"--data-dir", DataFolder()});
        ChildProcess process(Files::ProgramFolder() / program, std::move(arguments), Scratch("refusal.txt"));
        // Waits for the end first, so that the file read below is complete.
        EXPECT_EQ(process.Finish(), status);
        EXPECT_EQ(process.ReadLine(), std::nullopt);
        const std::string line = Files::Read(Scratch("refusal.txt"));
        EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
        return line;
    }
};

TEST_F(Driver, AnswersEveryCommandAndOutlivesBadOnes) {
    Launch(R"({"screen": [270, 600]})");
    // Can be compared exactly: the launch itself has taken none of the game's time, and 1.5 has an
    // exact binary form.
    EXPECT_EQ(Send("wait 1.5")["time"], 1.5);
    for (const char* command : {"tap 5 5", "drag 5 5 9 90", "type héllo there", "pause", "resume", "look"}) {
        EXPECT_FALSE(Send(command).contains("error")) << command;
    }
    // An unknown name, missing, negative, huge or non-numeric values and a path that cannot be
    // written each get an error, and the program goes on to serve the next command.
    for (const char* command : {"dance", "wait", "wait -1", "wait 1e99", "tap 1", "tap a b", "shot /nowhere/a.png"}) {
        EXPECT_TRUE(Send(command).contains("error")) << command;
    }

    // The space in the name shows that the rest of the line is taken as the path.
    Send("shot " + Scratch("a shot.png").string());
    using namespace std::string_literals;
    // A PNG holds its width and height after IHDR as four bytes each, highest first: 270 is 0x010E
    // and 600 is 0x0258. The s suffix keeps the zero bytes, at which a plain literal would end.
    EXPECT_THAT(Files::Read(Scratch("a shot.png")), HasSubstr("IHDR\0\0\x01\x0E\0\0\x02\x58"s));
}

TEST_F(Driver, BadInputGivesOneLineAndChangesNoFile) {
    // Serves twice: as JSON that breaks off, and as a plain file where the path of a data folder
    // needs a folder.
    std::ofstream(Scratch("cut.json")) << "{\"online\":\n";
    constexpr int kWrongCommandLine = 2;
    constexpr int kFailure = 1;
    const struct {
        std::vector<std::string> arguments;
        std::string mention;
        int status;
    } cases[] = {
        {{"--fast"}, "--fast", kWrongCommandLine},
        {{"--journal"}, "--journal", kWrongCommandLine},
        {{"--console"}, "--debug", kWrongCommandLine},
        {{"--device", Scratch("cut.json")}, "cut.json", kFailure},
        {{"--device", Scratch("absent.json")}, "absent.json", kFailure},
        {{"--data-dir", Scratch("cut.json/below")}, "data folder", kFailure},
        {{"--data-dir", "/proc"}, "data folder", kFailure},
    };
    for (const auto& [arguments, mention, status] : cases) {
        SCOPED_TRACE(arguments.front());
        EXPECT_THAT(Refusal("vialto-drive", arguments, status), HasSubstr(mention));
    }

    // With all three gone, the windowed program has no way to find a display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
    EXPECT_THAT(Refusal("vialto", {}), HasSubstr("No display"));
    // Holds for all the launches above, as they were given this folder.
    EXPECT_FALSE(exists(DataFolder()));
}

TEST_F(Driver, AMissingOrDamagedAssetIsNamed) {
    const Path copy = Scratch("copy");
    create_directories(copy);
    // The test works on a copy of program and assets, so the damage does not reach the other
    // tests.
    std::filesystem::copy(Files::ProgramFolder() / "vialto-drive", copy);
    std::filesystem::copy(canonical(Files::ProgramFolder() / "assets"), copy / "assets",
                          std::filesystem::copy_options::recursive);

    // Damage shows only when the file is read, behind the loading bar.
    Launch();
    // With the policy accepted beforehand, the damaged copy goes on to load its files without
    // waiting for an answer.
    Tap("accept");
    Quit();
    std::ofstream(copy / "assets/catalog/shop.tsv", std::ios::app) << "Hat\t1\n";
    ChildProcess game(copy / "vialto-drive", {"--data-dir", DataFolder()}, Scratch("damaged.txt"));
    // Gives the game time to get as far as reading the catalog, where it ends with status 1.
    game.WriteLine("wait 10");
    EXPECT_EQ(game.Finish(), 1);
    EXPECT_THAT(Files::Read(Scratch("damaged.txt")), testing::ContainsRegex("vialto-drive: .*shop.tsv"));

    // Clears what the earlier launches left, so the last check can show that a missing asset is
    // noticed before the folder is made.
    remove_all(DataFolder());
    // remove gives false when there was nothing to delete, so this also checks that the sound was
    // there.
    ASSERT_TRUE(remove(copy / "assets/sounds/Coin_multi.wav"));
    EXPECT_THAT(Refusal(copy / "vialto-drive", {}), HasSubstr("Coin_multi.wav"));
    EXPECT_FALSE(exists(DataFolder()));
}

TEST_F(Driver, TheBenchProgramsTellTheirUsageAndStartNothing) {
    // Without a display, or xvfb-run to make one, a program that went on to measure or to open a window fails at once.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
    // Copied into a string, because setenv may invalidate the pointer that getenv gives.
    const std::string path = std::getenv("PATH");
    setenv("PATH", Scratch("nowhere").c_str(), 1);
    struct Case {
        std::string program;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"vialto-figures",
         {"--frames", "--moments", "--walk", "--launch", "--window-memory", "VIALTO_FIGURES_SIZE",
          "VIALTO_FIGURES_RENDERER", "--help"}},
        {"vialto-bare", {"WIDTH HEIGHT", "--help"}},
    };
    for (const auto& [program, options] : cases) {
        SCOPED_TRACE(program);
        ChildProcess help(Files::ProgramFolder() / program, {"--help"}, Scratch("help.txt"));
        EXPECT_THAT(help.ReadLine(), testing::Optional(testing::StartsWith("Usage: " + program + " [")));
        std::string usage;
        while (const std::optional<std::string> line = help.ReadLine()) usage += *line + '\n';
        for (const std::string& option : options) EXPECT_THAT(usage, HasSubstr(option));
        EXPECT_EQ(help.Finish(), 0);
        EXPECT_EQ(Files::Read(Scratch("help.txt")), "") << "it ran nothing, and so logged nothing";

        // The second is a real option of vialto-figures with a value attached, and has to be
        // refused as a whole.
        for (const std::string unknown : {"--bogus", "--frames=165"}) {
            ChildProcess refused(Files::ProgramFolder() / program, {unknown}, Scratch("refused.txt"));
            EXPECT_EQ(refused.ReadLine(), std::nullopt);
            EXPECT_EQ(refused.Finish(), 2);
            const std::string line = Files::Read(Scratch("refused.txt"));
            EXPECT_THAT(line, HasSubstr(unknown));
            EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
        }
    }
    // The environment belongs to the whole test process, so later tests would miss the path.
    setenv("PATH", path.c_str(), 1);
}

TEST_F(Driver, ASecondInstanceIsRefusedUntilTheFirstHasEnded) {
    Launch();
    EXPECT_THAT(Refusal("vialto-drive", {"--journal", Scratch("second.jsonl")}), HasSubstr("Another instance"));
    // The refusal comes before the journal is opened, so no file appears.
    EXPECT_FALSE(exists(Scratch("second.jsonl")));
    // A killed game cannot tidy up, and yet the next launch must not take it for a running
    // instance.
    Kill();
    Relaunch();
    // SIGTERM, by contrast, is an orderly end with status 0.
    EXPECT_EQ(Kill(SIGTERM), 0);
}

}  // namespace
}  // namespace vialto::test
