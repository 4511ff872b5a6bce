// effectmaten-batch end to end: the real program on real standard streams.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/batch/dutch_locale.h"
#include "tests/batch/example_tables.h"
#include "tests/batch/program_run.h"

namespace {

// Starts the built program as a child process, feeds it standard input and checks its output,
// messages and exit status. Most tests go through runBatchTool; those that need an environment or
// other streams fill a ProgramRun themselves, and the last one spawns the program by hand because
// it must read a row while the input is still open. The expected exit statuses are 0 for success,
// 1 when lines were rejected, 2 for wrong usage and 3 for a failed read or write. Tests that need
// the Dutch locale skip or fail where there is none.
const std::string kProgram = EFFECTMATEN_BATCH_PROGRAM;

// Sets just the input and the arguments; the environment and the streams keep the defaults of
// ProgramRun.
ProgramResult runBatchTool(const std::string& input, std::vector<std::string> arguments = {}) {
    ProgramRun run;
    run.input = input;
    run.arguments = std::move(arguments);
    return runProgram(kProgram, run);
}

// The row for 10 of 100 against 20 of 100: risks of 10 % and 20 %, a difference of 10 %, a ratio
// of 50 % and an NNT of 1 / 0.10 = 10. The RRR interval mirrors that of the RR, as 100 - 101.36 =
// -1.36 and 100 - 24.66 = 75.34. The same texts stand under "Typical" in kExampleTables, so a
// change of format touches both.
const char* const kTypicalRow =
    "10\t90\t20\t80\t10.00 %\t20.00 %\t10.00 %\t50.00 %\t50.00 %\t10.00\t0.20 - 19.80 %\t"
    "24.66 - 101.36 %\t-1.36 - 75.34 %\t5.05 - 500.00\n";

// ---- The texts --------------------------------------------------------------

class ExampleTableTest : public testing::TestWithParam<ExampleTable> {};

// Each table gets a process of its own here, so a failure points at one table.
TEST_P(ExampleTableTest, WritesCountsAndTheTenTexts) {
    const ProgramResult result = runBatchTool(inputLine(GetParam()));
    EXPECT_EQ(result.out, expectedRow(GetParam()));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

// The name field becomes the end of the test's name, so it must be unique within the table and
// hold just letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Batch, ExampleTableTest, testing::ValuesIn(kExampleTables),
                         [](const auto& info) { return std::string(info.param.name); });

// The first table is all zeros and gives a row of "?", so this also shows that a table without
// results neither stops the run nor changes the status.
TEST(BatchTool, WritesOneRowPerTableInInputOrder) {
    std::string input;
    std::string expected;
    for (const ExampleTable& table : kExampleTables) {
        input += inputLine(table);
        expected += expectedRow(table);
    }
    const ProgramResult result = runBatchTool(input);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.exitStatus, 0);
}

// The header has a column for each of the fourteen columns of a row, in the same order: four
// counts, then ten captions. A reordering of the texts must be made in both.
TEST(BatchTool, HeaderNamesTheCountsAndTheTenCaptions) {
    const ProgramResult result = runBatchTool("10 90 20 80\n", {"--header"});
    EXPECT_EQ(result.out,
              "IndexAan\tIndexAf\tRefAan\tRefAf\t"
              "Kans op uitkomst (risico) in de indexgroep\t"
              "Kans op uitkomst (risico) in de referentiegroep\t"
              "Absolute risicoreductie (ARR)\t"
              "Relatief risico (RR)\t"
              "Relatieve risicoreductie (RRR)\t"
              "Number needed to treat (NNT)\t"
              "Absolute risicoreductie (ARR), 95% betrouwbaarheidsinterval\t"
              "Relatief risico (RR), 95% betrouwbaarheidsinterval\t"
              "Relatieve risicoreductie (RRR), 95% betrouwbaarheidsinterval\t"
              "Number needed to treat (NNT), 95% betrouwbaarheidsinterval\n" +
                  std::string(kTypicalRow));
    EXPECT_EQ(result.exitStatus, 0);
}

// ---- The decimal separator from the locale ------------------------------------

struct LocaleCase {
    const char* name;
    std::vector<std::string> environment;  // "nl" stands for the Dutch locale's name
    const char* firstText;                 // I_RiscLabel of 10, 90, 20, 80
    // GoogleTest finds this function through the argument's type and prints the name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
};

class DecimalSeparatorTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(DecimalSeparatorTest, FollowsTheLocaleTheCLibraryReports) {
    const std::optional<DutchLocale> dutch = dutchLocale();
    // Has to stand in the test body itself and before the first use of `dutch`: the macro returns
    // from the enclosing function when the optional is empty, and the lines below dereference it.
    REQUIRE_DUTCH_LOCALE(dutch);
    ProgramRun run;
    run.input = "10 90 20 80\n";
    // Carries LOCPATH when the locale was compiled for the tests; without it the child could not
    // find the locale by name.
    run.environment = dutch->environment;
    for (std::string entry : GetParam().environment) {
        // Works on a copy of the entry. "LC_ALL=nl" matches at 6, and the two characters from 7 on
        // give way to the full locale name; entries such as "LANG=C" stay as they are.
        if (const auto at = entry.find("=nl"); at != std::string::npos)
            entry.replace(at + 1, 2, dutch->name);
        run.environment.push_back(entry);
    }
    const ProgramResult result = runProgram(kProgram, run);
    // The four counts with their tabs, "10\t90\t20\t80\t", take 12 characters, so the search from
    // 12 finds the tab that ends the first text and the cut falls just before it.
    EXPECT_EQ(result.out.substr(0, result.out.find('\t', 12)),
              "10\t90\t20\t80\t" + std::string(GetParam().firstText));
    EXPECT_EQ(result.exitStatus, 0);
}

// The cases follow the POSIX order: LC_ALL beats LC_NUMERIC, which beats LANG.
// OtherCategoryMissing matters because setlocale for all categories at once fails when one of them
// is not installed, so that call alone would lose the comma. A locale that is not installed falls
// back to the point.
INSTANTIATE_TEST_SUITE_P(
    Batch, DecimalSeparatorTest,
    testing::Values(
        LocaleCase{"LcAll", {"LC_ALL=nl"}, "10,00 %"}, LocaleCase{"Lang", {"LANG=nl"}, "10,00 %"},
        LocaleCase{"LcNumericOverLang", {"LANG=C", "LC_NUMERIC=nl"}, "10,00 %"},
        LocaleCase{"LcAllOverLcNumeric", {"LC_ALL=C", "LC_NUMERIC=nl"}, "10.00 %"},
        // One category not installed: the numeric one still counts.
        LocaleCase{"OtherCategoryMissing", {"LC_NUMERIC=nl", "LC_MESSAGES=xx_XX.UTF-8"}, "10,00 %"},
        LocaleCase{"LocaleNotInstalled", {"LANG=xx_XX.UTF-8"}, "10.00 %"},
        LocaleCase{"NoLocaleSet", {}, "10.00 %"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchTool, DutchLocaleWritesEveryDecimalWithAComma) {
    const std::optional<DutchLocale> dutch = dutchLocale();
    REQUIRE_DUTCH_LOCALE(dutch);
    ProgramRun run;
    // The second table yields numbers above a thousand: 5711,86 must come out without a grouping
    // mark, so only the decimal separator may follow the locale.
    run.input = "10 90 20 80\n1 0 1 8\n";
    run.environment = dutch->environment;
    run.environment.push_back("LC_ALL=" + dutch->name);
    const ProgramResult result = runProgram(kProgram, run);
    EXPECT_EQ(result.out,
              "10\t90\t20\t80\t10,00 %\t20,00 %\t10,00 %\t50,00 %\t50,00 %\t10,00\t"
              "0,20 - 19,80 %\t24,66 - 101,36 %\t-1,36 - 75,34 %\t5,05 - 500,00\n"
              "1\t0\t1\t8\t100,00 %\t11,11 %\t88,89 %\t900,00 %\t800,00 %\t1,13\t"
              "68,36 - 109,42 %\t141,81 - 5711,86 %\t41,81 - 5611,86 %\t0,91 - 1,46\n");
    EXPECT_EQ(result.exitStatus, 0);
}

// ---- The input format ----------------------------------------------------------

struct LineCase {
    const char* name;
    // Includes its own line end, since the cases vary it: "\n", "\r\n" or none at all.
    std::string line;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class SeparatorTest : public testing::TestWithParam<LineCase> {};

// The output holds the counts as read, so the comparison also shows that "+10" and "0090" are
// written back as 10 and 90.
TEST_P(SeparatorTest, ReadsTheSameTable) {
    const ProgramResult result = runBatchTool(GetParam().line);
    EXPECT_EQ(result.out, kTypicalRow);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

// Blanks around a comma or semicolon belong to that mark, so "10 , 90" has two fields and no empty
// one between them. Both marks may occur in one line. A carriage return counts as part of the line
// end, also behind trailing blanks, and a last line without a line end is still read.
INSTANTIATE_TEST_SUITE_P(
    Batch, SeparatorTest,
    testing::Values(LineCase{"Spaces", "10 90 20 80\n"}, LineCase{"Tabs", "10\t90\t20\t80\n"},
                    LineCase{"Commas", "10,90,20,80\n"}, LineCase{"Semicolons", "10;90;20;80\n"},
                    LineCase{"RunsOfBlanks", "10  \t 90\t\t20    80\n"},
                    LineCase{"MarksWithBlanksAround", "10 , 90\t;\t20 ,80\n"},
                    LineCase{"BlanksAtBothEnds", " \t10 90 20 80 \t\n"},
                    LineCase{"PlusSignsAndLeadingZeros", "+10 0090 +0000020 00000000080\n"},
                    LineCase{"WindowsLineEnd", "10 90 20 80\r\n"},
                    LineCase{"WindowsLineEndAfterBlanks", "10;90;20;80 \t\r\n"},
                    LineCase{"NoFinalLineEnd", "10 90 20 80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line "#10 90 20 80" would give a second row if the "#" were not seen, and the indented
// comment would give a message about its number of fields.
TEST(BatchTool, SkipsBlankAndCommentLines) {
    const ProgramResult result = runBatchTool(
        "# strata of the study\n"
        "\n"
        "   \t \n"
        "\r\n"
        "  # indented comment 1 2 3 4\n"
        "#10 90 20 80\n"
        "10 90 20 80\n"
        "\t#\r\n");
    EXPECT_EQ(result.out, kTypicalRow);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(BatchTool, EmptyInputGivesNoOutputAndSuccess) {
    const ProgramResult plain = runBatchTool("");
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.exitStatus, 0);
    const ProgramResult withHeader = runBatchTool("", {"--header"});
    // The header does not wait for a first table: empty input still gives exactly one line.
    EXPECT_EQ(withHeader.out.find("IndexAan\t"), 0u);
    EXPECT_EQ(std::count(withHeader.out.begin(), withHeader.out.end(), '\n'), 1);
    EXPECT_EQ(withHeader.exitStatus, 0);
}

TEST(BatchTool, AcceptsTheLargestCountsAndNoMore) {
    const ProgramResult result = runBatchTool("999999999 999999999 999999999 999999999\n");
    // Four counts of nine digits with their tabs take 40 characters and "50.00 %" takes 7, hence
    // 47. The first risk is 999999999 / 1999999998. One more than this count is refused, which the
    // TooLarge case below covers.
    EXPECT_EQ(result.out.substr(0, 47), "999999999\t999999999\t999999999\t999999999\t50.00 %");
    EXPECT_EQ(result.exitStatus, 0);
}

// ---- Bad lines --------------------------------------------------------------------

struct BadLineCase {
    const char* name;
    // Has no line end, as the test adds it. It is a std::string because the NulByte case holds a
    // zero byte, which would end a C string early; that case therefore passes its length of 11.
    std::string line;
    // Fields are quoted so that the message stays on one printable line: a quote or backslash gets
    // a backslash in front, bytes such as a carriage return or non-ASCII ones become \x with two
    // hex digits, and a long field is cut after 40 bytes and followed by "...".
    std::string message;  // after "effectmaten-batch: regel 2: "
    friend void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }
};

class BadLineTest : public testing::TestWithParam<BadLineCase> {};

// The bad line stands between two good ones: it gets exactly one message with
// its number, no output, and the lines around it are still processed.
TEST_P(BadLineTest, ReportsTheLineAndGoesOn) {
    const ProgramResult result =
        runBatchTool("10 90 20 80\n" + GetParam().line + "\n10 90 20 80\n");
    EXPECT_EQ(result.err, "effectmaten-batch: regel 2: " + GetParam().message + "\n");
    EXPECT_EQ(result.out, std::string(kTypicalRow) + kTypicalRow);
    EXPECT_EQ(result.exitStatus, 1);
}

// A "#" starts a comment only at the start of a line, so "10 90 20 80 # note" has six fields.
// Trailing blanks count towards the length: 11 + 4086 = 4097 bytes is one too many. VeryLongLine
// is 3 MiB and must still give a single message. In NonAsciiDigit the literal is split because the
// "0" would otherwise be read as part of the escape \x99.
INSTANTIATE_TEST_SUITE_P(
    Batch, BadLineTest,
    testing::Values(
        BadLineCase{"Letter", "10 90 2O 80", "veld 3 is geen aantal: \"2O\""},
        BadLineCase{"LetterAfterDigits", "10 90 20 80x", "veld 4 is geen aantal: \"80x\""},
        BadLineCase{"DecimalPoint", "10.5 90 20 80", "veld 1 is geen aantal: \"10.5\""},
        BadLineCase{"LonePlus", "10 + 20 80", "veld 2 is geen aantal: \"+\""},
        BadLineCase{"DoublePlus", "10 ++90 20 80", "veld 2 is geen aantal: \"++90\""},
        BadLineCase{"Negative", "10 -90 20 80", "veld 2 is negatief: \"-90\""},
        BadLineCase{"MinusZero", "10 90 -0 80", "veld 3 is geen aantal: \"-0\""},
        BadLineCase{"LoneMinus", "10 90 - 80", "veld 3 is geen aantal: \"-\""},
        BadLineCase{"TooLarge", "10 90 20 1000000000",
                    "veld 4 is groter dan 999999999: \"1000000000\""},
        BadLineCase{"FarTooLarge", "99999999999999999999999 90 20 80",
                    "veld 1 is groter dan 999999999: \"99999999999999999999999\""},
        BadLineCase{"ThreeFields", "10 90 20", "4 aantallen verwacht, 3 gevonden"},
        BadLineCase{"FiveFields", "10 90 20 80 5", "4 aantallen verwacht, 5 gevonden"},
        BadLineCase{"TrailingComment", "10 90 20 80 # note", "4 aantallen verwacht, 6 gevonden"},
        BadLineCase{"EmptyFieldBetweenCommas", "10,90,,20", "veld 3 is leeg"},
        BadLineCase{"EmptyFieldBetweenMarksAndBlanks", "10 ; ; 90 20 80", "veld 2 is leeg"},
        BadLineCase{"LeadingComma", ",10,90,20,80", "veld 1 is leeg"},
        BadLineCase{"TrailingComma", "10,90,20,80,", "veld 5 is leeg"},
        BadLineCase{"OtherWhiteSpace", "10\v 90 20 80", "veld 1 is geen aantal: \"10\\x0B\""},
        BadLineCase{"CarriageReturnInside", "10\r 90 20 80", "veld 1 is geen aantal: \"10\\x0D\""},
        BadLineCase{"NulByte", std::string("10 9\0 20 80", 11),
                    "veld 2 is geen aantal: \"9\\x00\""},
        BadLineCase{"NonAsciiDigit",
                    "10 \xEF\xBC\x99"
                    "0 20 80",
                    "veld 2 is geen aantal: \"\\xEF\\xBC\\x990\""},
        BadLineCase{"QuotesAndBackslashes", "10 \"9\\0\" 20 80",
                    "veld 2 is geen aantal: \"\\\"9\\\\0\\\"\""},
        BadLineCase{"LongFieldIsCutShort", "10 " + std::string(50, '7') + "x 20 80",
                    "veld 2 is geen aantal: \"" + std::string(40, '7') + "\"..."},
        BadLineCase{"OverlongLine", std::string(4097, '1'), "te lang: meer dan 4096 bytes"},
        BadLineCase{"OverlongLineOfBlanks", "10 90 20 80" + std::string(4086, ' '),
                    "te lang: meer dan 4096 bytes"},
        BadLineCase{"VeryLongLine", std::string(3 << 20, '5'), "te lang: meer dan 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// 11 + 4085 = 4096 bytes: the line end itself does not count towards the limit.
TEST(BatchTool, LineOfExactlyTheLimitIsRead) {
    const ProgramResult result = runBatchTool("10 90 20 80" + std::string(4085, ' ') + "\n");
    EXPECT_EQ(result.out, kTypicalRow);
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(BatchTool, NumbersEveryLineIncludingSkippedOnes) {
    const ProgramResult result = runBatchTool(
        "# header comment\n"
        "\n"
        "10 90 20\n"
        "10 90 20 80\r\n"
        "x\r\n" +
        std::string(10000, '9') +
        "\n"
        "10 90 20 80\n"
        "1 2 3 4 5");
    EXPECT_EQ(result.err,
              "effectmaten-batch: regel 3: 4 aantallen verwacht, 3 gevonden\n"
              "effectmaten-batch: regel 5: 4 aantallen verwacht, 1 gevonden\n"
              "effectmaten-batch: regel 6: te lang: meer dan 4096 bytes\n"
              "effectmaten-batch: regel 8: 4 aantallen verwacht, 5 gevonden\n");
    EXPECT_EQ(result.out, std::string(kTypicalRow) + kTypicalRow);
    EXPECT_EQ(result.exitStatus, 1);
}

// ---- Options and exit statuses ----------------------------------------------------

TEST(BatchTool, HelpExplainsInputOutputOptionsAndExitStatus) {
    const ProgramResult result = runBatchTool("10 90 20 80\n", {"--help"});
    // rfind with position 0 tries just the start of the text, so this tests for a prefix.
    EXPECT_EQ(result.out.rfind("Gebruik: effectmaten-batch [--header]", 0), 0u);
    for (const char* topic : {"IndexAan IndexAf", "RefAan RefAf", "999999999", "komma", "puntkomma",
                              "#", "tabs", "\"?\"", "LC_NUMERIC", "onder Windows", "4096 bytes",
                              "regelnummer", "--header", "--help", "Afsluitstatus"})
        EXPECT_NE(result.out.find(topic), std::string::npos) << topic;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The first call had a table waiting on its input and this one has none; equal output shows
    // that help leaves the input out of account.
    EXPECT_EQ(runBatchTool("", {"-h"}).out, result.out);
}

TEST(BatchTool, UnknownOptionOrArgumentGivesUsageAndStatusTwo) {
    for (const char* argument : {"--headers", "-x", "--", "--header=ja", "--csvv"}) {
        SCOPED_TRACE(argument);
        // The valid --header comes first, yet no header may appear: the arguments have to be
        // checked to the end before anything is written. "--headers" and "--header=ja" make sure
        // that an option has to match in full.
        const ProgramResult result = runBatchTool("10 90 20 80\n", {"--header", argument});
        EXPECT_EQ(result.out, "");  // nothing is read or written
        EXPECT_EQ(result.err, "effectmaten-batch: onbekende optie of argument '" +
                                  std::string(argument) +
                                  "'\n"
                                  "Gebruik: effectmaten-batch [--header] [OPTIE]... [BESTAND]...\n"
                                  "Meer uitleg: effectmaten-batch --help\n");
        EXPECT_EQ(result.exitStatus, 2);
    }
}

// ---- Read and write errors ------------------------------------------------------

TEST(BatchTool, FullDiskIsReported) {
    ProgramRun run;
    run.input = "10 90 20 80\n";
    // Each write to this Linux device fails with ENOSPC, so the error arises without filling a
    // disk.
    run.stdoutPath = "/dev/full";
    const ProgramResult result = runProgram(kProgram, run);
    EXPECT_EQ(
        result.err,
        "effectmaten-batch: fout bij het schrijven van de uitvoer: No space left on device\n");
    EXPECT_EQ(result.exitStatus, 3);
}

// Like other filters after `| head`: no message, and no death by signal.
TEST(BatchTool, ClosedOutputPipeEndsQuietly) {
    ProgramRun run;
    run.input = "10 90 20 80\n";
    // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default. The
    // program has to get past that signal to reach its own exit with status 3, and unlike the full
    // disk this failure stays without a message.
    run.stdoutToClosedPipe = true;
    const ProgramResult result = runProgram(kProgram, run);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 3);
}

TEST(BatchTool, UnreadableInputIsReported) {
    ProgramRun run;
    run.stdinPath = "/";  // a folder opens but cannot be read
    const ProgramResult result = runProgram(kProgram, run);
    EXPECT_EQ(result.err, "effectmaten-batch: fout bij het lezen van de invoer: Is a directory\n");
    EXPECT_EQ(result.exitStatus, 3);
}

// ---- Interactive use ------------------------------------------------------------

// Each row is written as soon as its line is in, not only when the input
// ends, so that the tool can be used at a terminal or as a co-process.
TEST(BatchTool, WritesEachRowBeforeWaitingForMoreInput) {
    // runProgram reports an exit status and so returns after the program has ended, which is too
    // late here. In both pipes index 0 is the end to read from and 1 the end to write to.
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // The actions run in the order they were added, so these closes must follow the dup2 calls
    // that copy the ends. The child must not keep toChild[1]: as a writer to its own input it
    // would never see that input end, and the waitpid below would hang.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    // posix_spawn takes arrays of non-const char*, so the texts are copied into strings that can
    // be modified and that outlive the call.
    std::string program = kProgram;
    std::string locale = "LC_ALL=C";
    char* argv[] = {program.data(), nullptr};
    // This is the child's whole environment; LC_ALL=C makes the decimal separator the point that
    // kTypicalRow has.
    char* envp[] = {locale.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp), 0);
    // The parent then gives up the two ends that the child uses. With fromChild[1] still open
    // here, a child that ended early would leave poll waiting for its full time instead of letting
    // read report the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);

    const std::string line = "10 90 20 80\n";
    ASSERT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The input stays open; the row must come anyway. The wait only guards
    // against a hang and is generous.
    std::string received;
    // A pipe may deliver the row in pieces, so chunks are gathered until the line end is in.
    while (received.find('\n') == std::string::npos) {
        pollfd ready{fromChild[0], POLLIN, 0};
        // poll gives 0 after 20 seconds without data and -1 on an error. Both leave the loop
        // rather than the test, so that the pipes are still closed and the child is still waited
        // for; the comparison below then fails on the incomplete row.
        if (::poll(&ready, 1, 20000) != 1) break;
        char chunk[512];
        const ssize_t n = ::read(fromChild[0], chunk, sizeof chunk);
        if (n <= 0) break;
        received.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(toChild[1]);
    ::close(fromChild[0]);
    // Closing toChild[1] came first because it is the child's end of input; waiting with it open
    // would block both processes.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(received, kTypicalRow);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested before it.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
