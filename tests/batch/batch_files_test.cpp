// effectmaten-batch on the files people have: spreadsheet, R and pandas
// exports, labels, quotes, several files and standard input among them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/batch/dutch_locale.h"
#include "tests/batch/program_run.h"
#include "tests/batch/scratch_files.h"

namespace {

// The path comes from a macro the build has to define. The constants below are built from one
// another when the program starts, in the order they stand, so a row must come after the texts it
// is made of.
const std::string kProgram = EFFECTMATEN_BATCH_PROGRAM;

// The ten texts of 10, 90, 20, 80 and of 1, 0, 1, 8, tab-separated.
const std::string kTypical =
    "10.00 %\t20.00 %\t10.00 %\t50.00 %\t50.00 %\t10.00\t0.20 - 19.80 %\t24.66 - 101.36 %\t"
    "-1.36 - 75.34 %\t5.05 - 500.00";
const std::string kTie =
    "100.00 %\t11.11 %\t88.89 %\t900.00 %\t800.00 %\t1.13\t68.36 - 109.42 %\t"
    "141.81 - 5711.86 %\t41.81 - 5611.86 %\t0.91 - 1.46";
// A result row repeats the four counts before the texts. The separator is a tab whatever the input
// used, so the same row serves for input split by blanks, commas or semicolons. Labels and line
// numbers come in front of it, which is why cases can write "Noord\t" + kTypicalRow.
const std::string kTypicalRow = "10\t90\t20\t80\t" + kTypical + "\n";
// One zero count does not make a result unknown: all ten texts are there, while four zeros give
// "?" for each text and still exit status 0.
const std::string kTieRow = "1\t0\t1\t8\t" + kTie + "\n";
// These names are written back whatever the input called its count columns: a header of a,b,c,d
// comes out as IndexAan to RefAf. Columns that were not chosen keep their own names and stand in
// front, an unnamed one as an empty field, hence "\t" + kHeader for R and pandas. Four captions
// hold a comma, so in CSV those four are quoted.
const std::string kHeader =
    "IndexAan\tIndexAf\tRefAan\tRefAf\t"
    "Kans op uitkomst (risico) in de indexgroep\t"
    "Kans op uitkomst (risico) in de referentiegroep\t"
    "Absolute risicoreductie (ARR)\tRelatief risico (RR)\tRelatieve risicoreductie (RRR)\t"
    "Number needed to treat (NNT)\t"
    "Absolute risicoreductie (ARR), 95% betrouwbaarheidsinterval\t"
    "Relatief risico (RR), 95% betrouwbaarheidsinterval\t"
    "Relatieve risicoreductie (RRR), 95% betrouwbaarheidsinterval\t"
    "Number needed to treat (NNT), 95% betrouwbaarheidsinterval\n";
// With --values an interval takes two columns, so ten texts become 6 + 4 * 2 = 14 values. A value
// that is unknown leaves its field empty, so the number of columns stays the same: for 10 90 10 90
// the ARR is 0, and NNT and both its bounds are empty.
const std::string kValueNames =
    "I_Risc\tR_Risc\tARR\tRR\tRRR\tNNT\tARRBIOnder\tARRBIBoven\tRRBIOnder\tRRBIBoven\t"
    "RRRBIOnder\tRRRBIBoven\tNNTBIOnder\tNNTBIBoven";
// Fractions instead of percentages: 0.888888888888888889 here is 88.89 % in kTie, and NNT is the
// unrounded 1.125. At most 18 significant digits are written and the comparison is of text, so a
// change in the last digit of a calculation fails the cases that use this.
const std::string kTieValues =
    "1\t0.111111111111111111\t0.888888888888888889\t9\t8\t1.125\t0.683566030944350645\t"
    "1.09421174683342713\t1.41810128813202049\t57.1186280401003139\t0.418101288132020489\t"
    "56.1186280401003139\t0.913899894507558166\t1.4629164626839252";

// One run of the program with everything it is given and everything it must give back. The cases
// fill the fields by position, so a field added or moved here shifts the meaning of every brace
// list below.
struct FileCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters and digits, as GoogleTest demands.
    const char* name;
    std::map<std::string, std::string> files;  // an argument "@key" stands for the file's path
    std::vector<std::string> arguments;
    std::string input;  // standard input
    // Compared whole, not searched. Rejected lines leave no trace here, but the good lines after
    // them must still appear.
    std::string out;
    std::string err;  // "@key" stands for the file's path here too
    // 0 when no line was rejected, 1 when at least one was, 2 when the columns cannot be settled,
    // 3 when an input cannot be opened or read. The highest wins: a rejected line followed by an
    // unreadable file gives 3.
    int exitStatus;
    // GoogleTest finds this through the argument's type and uses it to show the parameter; without
    // it a failing case would be shown as the raw bytes of the struct.
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

// Adds nothing of its own; it ties the parameter type to the suite so that GetParam() returns a
// FileCase.
class BatchFilesTest : public testing::TestWithParam<FileCase> {};

// Puts the real paths in place of the "@key" marks, in a copy of the text. With a at /tmp/x, "@a:
// regel 2" becomes "/tmp/x: regel 2". Keys are matched as plain text, so no key may be the start
// of another: a key "m" would also hit "@missing". A path must not itself hold "@" and a key, as
// each search starts again from the beginning of the text.
std::string withPaths(std::string text, const std::map<std::string, std::string>& paths) {
    for (const auto& [key, path] : paths)
        for (std::size_t at; (at = text.find("@" + key)) != std::string::npos;)
            text.replace(at, key.size() + 1, path);
    return text;
}

// Files are written first, because their paths are needed for the arguments and again for the
// expected messages, which name a file as it was given on the command line.
TEST_P(BatchFilesTest, GivesTheRowsMessagesAndStatus) {
    const FileCase& c = GetParam();
    std::map<std::string, std::string> paths;
    for (const auto& [key, content] : c.files) paths[key] = writeTempFile(content);
    // A path for which no file is written, so that opening it fails. It is set after the case's
    // own files, which makes "missing" a reserved key.
    paths["missing"] = uniqueTempPath("missing");
    ProgramRun run;
    run.input = c.input;
    // Arguments without a mark, such as "--csv", "-" or "/", pass through unchanged.
    for (const std::string& argument : c.arguments)
        run.arguments.push_back(withPaths(argument, paths));
    const ProgramResult result = runProgram(kProgram, run);
    // EXPECT rather than ASSERT: a wrong output still lets the messages and the status be
    // compared, and the files below be removed.
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, withPaths(c.err, paths));
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    // The path of "missing" is in the map too; removing it just fails, and the result is not
    // looked at.
    for (const auto& [key, path] : paths) std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchFilesTest,
    testing::Values(
        // A spreadsheet's "CSV UTF-8": byte-order mark, header, CR LF, ";;;" for empty rows.
        FileCase{"SpreadsheetExport",
                 {{"a",
                   "\xEF\xBB\xBFIndexAan;IndexAf;RefAan;RefAf\r\n10;90;20;80\r\n;;;\r\n"
                   "1;0;1;8\r\n"}},
                 {"@a"},
                 "",
                 kHeader + kTypicalRow + kTieRow,
                 "",
                 0},
        FileCase{"ByteOrderMarkBeforeFirstTable",
                 {{"a",
                   "\xEF\xBB\xBF"
                   "10,90,20,80\n"}},
                 {"@a"},
                 "",
                 kTypicalRow,
                 "",
                 0},
        FileCase{"ByteOrderMarkBeforeComment",
                 {{"a", "\xEF\xBB\xBF# studie\n10 90 20 80\n"}},
                 {"@a"},
                 "",
                 kTypicalRow,
                 "",
                 0},
        // Only at the very start: elsewhere the mark is not a count.
        FileCase{"ByteOrderMarkLaterIsAnError",
                 {{"a",
                   "10 90 20 80\n\xEF\xBB\xBF"
                   "1 0 1 8\n"}},
                 {"@a"},
                 "",
                 kTypicalRow,
                 "effectmaten-batch: @a: regel 2: veld 1 is geen aantal: \"\\xEF\\xBB\\xBF1\"\n",
                 1},
        FileCase{"HeaderIsNotAnErrorAndIsWrittenBack",
                 {{"a", "# strata\nIndexAan IndexAf RefAan RefAf\n10 90 20 80\n"}},
                 {"@a"},
                 "",
                 kHeader + kTypicalRow,
                 "",
                 0},
        // A header only on the first table line: later, words are bad lines.
        FileCase{"WordsAfterTheFirstLineAreAnError",
                 {{"a", "10 90 20 80\na b c d\n"}},
                 {"@a"},
                 "",
                 kTypicalRow,
                 "effectmaten-batch: @a: regel 2: veld 1 is geen aantal: \"a\"\n",
                 1},
        // R's write.csv: quoted strings, row names under an empty name.
        FileCase{"RWriteCsvRowNames",
                 {{"a",
                   "\"\",\"IndexAan\",\"IndexAf\",\"RefAan\",\"RefAf\"\n"
                   "\"1\",10,90,20,80\n\"2\",1,0,1,8\n"}},
                 {"--columns", "IndexAan,IndexAf,RefAan,RefAf", "@a"},
                 "",
                 "\t" + kHeader + "1\t" + kTypicalRow + "2\t" + kTieRow,
                 "",
                 0},
        // pandas' to_csv: an index column without a name.
        FileCase{"PandasIndex",
                 {{"a", ",a,b,c,d\n0,10,90,20,80\n1,1,0,1,8\n"}},
                 {"--columns=2,3,4,5", "@a"},
                 "",
                 "\t" + kHeader + "0\t" + kTypicalRow + "1\t" + kTieRow,
                 "",
                 0},
        // Labels with blanks, separators and quotes inside quotes; the
        // counts in another order; names apart from case.
        FileCase{"StratumLabelsQuoted",
                 {{"a",
                   "RefAf;stratum;IndexAan;IndexAf;RefAan\n80;\"Noord; oost\";10;90;20\n"
                   "8;\"De \"\"Zuid\"\"\";1;0;1\n8;Amsterdam West;1;0;1\n"}},
                 {"--columns", "indexaan,INDEXAF,RefAan,RefAf", "@a"},
                 "",
                 "stratum\t" + kHeader + "Noord; oost\t" + kTypicalRow + "\"De \"\"Zuid\"\"\"\t" +
                     kTieRow + "Amsterdam West\t" + kTieRow,
                 "",
                 0},
        FileCase{"QuotedCounts",
                 {{"a", "\"10\",\"90\",\"20\",\"80\"\n\"1\" \"0\" \"1\" \"8\"\n"}},
                 {"@a"},
                 "",
                 kTypicalRow + kTieRow,
                 "",
                 0},
        FileCase{"SeparatorOnlyLinesAreBlank",
                 {{"a", ";;;\n10;90;20;80\n,,,\n \t; ;\r\n1,0,1,8\n"}},
                 {"@a"},
                 "",
                 kTypicalRow + kTieRow,
                 "",
                 0},
        FileCase{"ColumnsByNumberWithoutHeader",
                 {{"a", "Noord,10,90,20,80\nZuid,1,0,1,8\nWest,1,0,1\n"}},
                 {"--columns", "2,3,4,5", "--header", "@a"},
                 "",
                 "kolom1\t" + kHeader + "Noord\t" + kTypicalRow + "Zuid\t" + kTieRow,
                 "effectmaten-batch: @a: regel 3: 5 velden verwacht, 4 gevonden\n",
                 1},
        FileCase{"MoreThanFourColumnsNeedAChoice",
                 {{"a", "stratum,IndexAan,IndexAf,RefAan,RefAf\nNoord,10,90,20,80\n"}},
                 {"@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: 5 kolommen gevonden in de kopregel: "
                 "\"stratum\", \"IndexAan\", \"IndexAf\", \"RefAan\", \"RefAf\"; kies de vier "
                 "kolommen met de aantallen (IndexAan, IndexAf, RefAan, RefAf) met --columns, "
                 "bijvoorbeeld --columns IndexAan,IndexAf,RefAan,RefAf\n",
                 2},
        FileCase{"MoreThanFourColumnsWithoutHeader",
                 {{"a", "Noord 10 90 20 80\n"}},
                 {"@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: 5 kolommen gevonden: \"Noord\", \"10\", "
                 "\"90\", \"20\", \"80\"; kies de vier kolommen met de aantallen (IndexAan, "
                 "IndexAf, RefAan, RefAf) met --columns, bijvoorbeeld --columns 2,3,4,5\n",
                 2},
        FileCase{"UnknownColumnName",
                 {{"a", "a,b,c,d,e\n1,2,3,4,5\n"}},
                 {"--columns", "a,b,c,x", "@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: --columns: geen kolom \"x\" in de kopregel "
                 "(\"a\", \"b\", \"c\", \"d\", \"e\")\n",
                 2},
        FileCase{"ColumnNameWithoutHeader",
                 {{"a", "1,2,3,4,5\n"}},
                 {"--columns", "a,b,c,d", "@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: --columns: kolomnaam \"a\" gegeven, maar de "
                 "invoer heeft geen kopregel; geef de kolommen als nummers\n",
                 2},
        FileCase{"ColumnBeyondTheLine",
                 {{"a", "1,2,3,4,5\n"}},
                 {"--columns", "2,3,4,6", "@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: --columns: kolom 6 bestaat niet: de invoer "
                 "heeft 5 kolommen\n",
                 2},
        FileCase{"ColumnChosenTwice",
                 {{"a", "1,2,3,4,5\n"}},
                 {"--columns", "2,3,2,4", "@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: --columns: kolom 2 is twee keer gekozen\n",
                 2},
        // A quoted field may hold a line break, as R and pandas write it.
        FileCase{"LineBreakInQuotedLabel",
                 {{"a", "stratum,a,b,c,d\n\"Noord\r\nstad\",10,90,20,80\nZuid,1,0,1,8\n"}},
                 {"--columns", "2,3,4,5", "--line-number", "@a"},
                 "",
                 "regel\tstratum\t" + kHeader + "2\t\"Noord\nstad\"\t" + kTypicalRow + "4\tZuid\t" +
                     kTieRow,
                 "",
                 0},
        // No line closes the quote: the line is reported and the lines after
        // it are read again, each on its own, so that none is lost.
        FileCase{"UnclosedQuoteReadsTheLinesAfterAgain",
                 {{"a", "10,\"90,20,80\n1,0,1,8\n2 2 2\n"}},
                 {"@a"},
                 "",
                 kTieRow,
                 "effectmaten-batch: @a: regel 1: veld 2 heeft geen sluitend aanhalingsteken\n"
                 "effectmaten-batch: @a: regel 3: 4 aantallen verwacht, 3 gevonden\n",
                 1},
        FileCase{"UnclosedQuoteUntilTheLimit",
                 {{"a", "\"x,1,2,3\n1,0,1,8" + std::string(4089, ' ') + "\n2 2 2\n"}},
                 {"@a"},
                 "",
                 kTieRow,
                 "effectmaten-batch: @a: regel 1: veld 1 heeft geen sluitend aanhalingsteken\n"
                 "effectmaten-batch: @a: regel 3: 4 aantallen verwacht, 3 gevonden\n",
                 1},
        // Reading a failed record's lines again opens another record, which an
        // overlong line then fails: the messages keep the order of the lines.
        FileCase{"OverlongLineAfterTwoOpenRecords",
                 {{"a", "\"a,1\nx\",\"b,1\n" + std::string(5000, ' ') + "\n1,0,1,8\n"}},
                 {"@a"},
                 "",
                 kTieRow,
                 "effectmaten-batch: @a: regel 1: veld 2 heeft geen sluitend aanhalingsteken\n"
                 "effectmaten-batch: @a: regel 2: veld 2 heeft geen sluitend aanhalingsteken\n"
                 "effectmaten-batch: @a: regel 3: te lang: meer dan 4096 bytes\n",
                 1},
        // The quote closes on the next line, but text follows it.
        FileCase{"QuoteClosedOnALaterLineThenText",
                 {{"a", "10,\"90,20,80\n10,90\"x,20,80\n1,0,1,8\n"}},
                 {"@a"},
                 "",
                 kTieRow,
                 "effectmaten-batch: @a: regel 1: veld 2 gaat door na het sluitende "
                 "aanhalingsteken\n",
                 1},
        FileCase{"TextAfterClosingQuote",
                 {{"a", "10,\"90\"x,20,80\n"}},
                 {"@a"},
                 "",
                 "",
                 "effectmaten-batch: @a: regel 1: veld 2 gaat door na het sluitende "
                 "aanhalingsteken\n",
                 1},
        // Several files in order, each with its own lines and separator;
        // "-" reads standard input where it stands.
        FileCase{"SeveralFilesAndStandardInput",
                 {{"a", "10 90 20 80\nx 1 2 3\n"}, {"b", "a;b;c;d\n1;0;1;8\n"}},
                 {"@a", "-", "@b"},
                 "1,0,1,8\n2 2 2\n",
                 kTypicalRow + kTieRow + kTieRow,
                 "effectmaten-batch: @a: regel 2: veld 1 is geen aantal: \"x\"\n"
                 "effectmaten-batch: (standaardinvoer): regel 2: 4 aantallen verwacht, 3 "
                 "gevonden\n",
                 1},
        FileCase{"LoneDashIsStandardInput", {}, {"-"}, "10 90 20 80\n", kTypicalRow, "", 0},
        // A file that cannot be opened is reported; the others are read.
        FileCase{"MissingFile",
                 {{"a", "10 90 20 80\n"}},
                 {"@missing", "@a"},
                 "",
                 kTypicalRow,
                 "effectmaten-batch: @missing: kan niet geopend worden: No such file or "
                 "directory\n",
                 3},
        FileCase{"UnreadableFileAfterRejectedLine",
                 {{"a", "10 90 20 80\n1 2 3\n"}},
                 {"@a", "/"},
                 "",
                 kTypicalRow,
                 "effectmaten-batch: @a: regel 2: 4 aantallen verwacht, 3 gevonden\n"
                 "effectmaten-batch: /: fout bij het lezen van de invoer: Is a directory\n",
                 3},
        // The output forms.
        FileCase{"CsvQuotesWhatNeedsIt",
                 {{"a", "naam,a,b,c,d\n\"Noord, oost\",1,0,1,8\n\"De \"\"Zuid\"\"\",0,0,0,0\n"}},
                 {"--csv", "--columns", "2,3,4,5", "@a"},
                 "",
                 "naam,IndexAan,IndexAf,RefAan,RefAf,Kans op uitkomst (risico) in de indexgroep,"
                 "Kans op uitkomst (risico) in de referentiegroep,Absolute risicoreductie (ARR),"
                 "Relatief risico (RR),Relatieve risicoreductie (RRR),Number needed to treat "
                 "(NNT),\"Absolute risicoreductie (ARR), 95% betrouwbaarheidsinterval\","
                 "\"Relatief risico (RR), 95% betrouwbaarheidsinterval\",\"Relatieve "
                 "risicoreductie (RRR), 95% betrouwbaarheidsinterval\",\"Number needed to treat "
                 "(NNT), 95% betrouwbaarheidsinterval\"\n"
                 "\"Noord, oost\",1,0,1,8,100.00 %,11.11 %,88.89 %,900.00 %,800.00 %,1.13,"
                 "68.36 - 109.42 %,141.81 - 5711.86 %,41.81 - 5611.86 %,0.91 - 1.46\n"
                 "\"De \"\"Zuid\"\"\",0,0,0,0,?,?,?,?,?,?,?,?,?,?\n",
                 "",
                 0},
        FileCase{"ValuesEmptyWhereTheTextIsUnknown",
                 {{"a", "1 0 1 8\n0 0 0 0\n10 90 10 90\n"}},
                 {"--values", "--header", "@a"},
                 "",
                 "IndexAan\tIndexAf\tRefAan\tRefAf\t" + kValueNames + "\n1\t0\t1\t8\t" +
                     kTieValues + "\n0\t0\t0\t0" + std::string(14, '\t') +
                     "\n10\t90\t10\t90\t0.1\t0.1\t0\t1\t0\t\t-0.0831557574675379889\t"
                     "0.0831557574675379889\t0.435370635657690148\t2.2968935387416649\t"
                     "-1.2968935387416649\t0.564629364342309852\t\t\n",
                 "",
                 0},
        FileCase{"LineNumbersFirst",
                 {{"a", "# c\nstratum,a,b,c,d\n\nNoord,1,0,1,8\n"}},
                 {"--line-number", "--csv", "--values", "--columns", "a,b,c,d", "@a"},
                 "",
                 "regel,stratum,IndexAan,IndexAf,RefAan,RefAf,I_Risc,R_Risc,ARR,RR,RRR,NNT,"
                 "ARRBIOnder,ARRBIBoven,RRBIOnder,RRBIBoven,RRRBIOnder,RRRBIBoven,NNTBIOnder,"
                 "NNTBIBoven\n4,Noord,1,0,1,8," +
                     [] {
                         // Turning tabs into commas is enough to make CSV of these values, since
                         // none of them holds a comma or a quote that would need quoting.
                         std::string values = kTieValues;
                         for (char& c : values)
                             if (c == '\t') c = ',';
                         return values;
                     }() +
                     "\n",
                 "",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the decimal symbol is ",", CSV quotes every text that holds one,
// and the values keep their "." all the same.
TEST(BatchTool, CommaDecimalSymbolInCsvTextsAndValues) {
    // Empty when the system has no such locale.
    const std::optional<DutchLocale> dutch = dutchLocale();
    // ASSERT, as the lines below dereference the value. A machine without the locale fails the
    // test instead of passing it over.
    ASSERT_TRUE(dutch) << "no Dutch locale: install the Debian package `locales`";
    ProgramRun run;
    run.input = "1 0 1 8\n";
    // The assignment replaces the whole list, so it has to come before LC_ALL is added.
    run.environment = dutch->environment;
    // LC_ALL overrides LANG and the other LC_ variables, so whatever the list or the caller sets
    // for them does not matter.
    run.environment.push_back("LC_ALL=" + dutch->name);
    // No file is named, so the rows come from standard input.
    run.arguments = {"--csv"};
    EXPECT_EQ(
        runProgram(kProgram, run).out,
        "1,0,1,8,\"100,00 %\",\"11,11 %\",\"88,89 %\",\"900,00 %\",\"800,00 %\",\"1,13\","
        "\"68,36 - 109,42 %\",\"141,81 - 5711,86 %\",\"41,81 - 5611,86 %\",\"0,91 - 1,46\"\n");
    // Only the arguments change; the input and the Dutch environment stay as set above, so a "."
    // in the values is not due to another locale.
    run.arguments = {"--csv", "--values"};
    std::string values = kTieValues;
    for (char& c : values)
        if (c == '\t') c = ',';
    // Had the values taken the decimal comma, each of them with decimals would need quotes, as the
    // texts above do.
    EXPECT_EQ(runProgram(kProgram, run).out, "1,0,1,8," + values + "\n");
}

// The literals are joined by the compiler, so EFFECTMATEN_VERSION has to be a string literal too.
// The whole output is compared: one line and nothing else.
TEST(BatchTool, VersionNamesProgramAndVersion) {
    ProgramRun run;
    run.arguments = {"--version"};
    const ProgramResult result = runProgram(kProgram, run);
    EXPECT_EQ(result.out, "effectmaten-batch " EFFECTMATEN_VERSION "\n");
    EXPECT_EQ(result.exitStatus, 0);
}

// Looks for parts of the help text only, so its wording and layout can change freely around them.
TEST(BatchTool, HelpNamesEveryOptionAndExitStatus) {
    ProgramRun run;
    run.arguments = {"--help"};
    const std::string help = runProgram(kProgram, run).out;
    // The exit statuses are searched with two blanks on either side, so that a digit within
    // another number or a sentence does not count as a match.
    for (const char* topic : {"--columns LIJST", "--csv", "--values", "--line-number", "--version",
                              "BESTAND", "kopregel", "byte-order mark", "RFC 4180", "NNTBIBoven",
                              "  0  ", "  1  ", "  2  ", "  3  "})
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
}

// A missing value, three columns instead of four, an empty column and column 0, as columns count
// from 1. These are wrong whatever the input holds, so the usage text is shown; a choice that does
// not fit the input, like a column beyond the line, gets a message with file and line number
// instead, also with status 2.
TEST(BatchTool, OptionValueMissingOrMalformedIsAUsageError) {
    // The first list names its type because the loop takes the element type from it; bare brace
    // lists alone would not give one.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--columns"},
                                                      {"--columns", "1,2,3"},
                                                      {"--columns", "1,2,,4"},
                                                      {"--columns=0,1,2,3"}}) {
        ProgramRun run;
        run.arguments = arguments;
        // Good input that would give a row, so the empty output shows that the options are refused
        // before any result is written.
        run.input = "10 90 20 80\n";
        const ProgramResult result = runProgram(kProgram, run);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Gebruik: effectmaten-batch"), std::string::npos);
        EXPECT_EQ(result.exitStatus, 2);
    }
}

}  // namespace
