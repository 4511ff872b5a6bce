// FieldList's CSV reading against Python's csv module, on random records.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch/fields.h"
#include "tests/batch/program_run.h"
#include "tests/batch/scratch_files.h"

namespace {

// Reads a CSV file with Python's csv module and prints each record as its
// fields' bytes in hexadecimal ("-" for an empty field).
constexpr const char* kPythonReader = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='latin-1') as f:
    for row in csv.reader(f, delimiter=sys.argv[2], strict=True):
        print(' '.join(field.encode('latin-1').hex() or '-' for field in row))
)";

std::string hexFields(const FieldList& fields) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ' ';
        if (fields[i].value.empty()) out += '-';
        for (const char c : fields[i].value) {
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return out;
}

// Random CSV records of four to eight fields: counts, words with blanks,
// separators and quotes inside, empty fields, bytes beyond ASCII, and quotes
// where a writer puts them or at random. No field starts or ends with a
// blank, since this reader drops those blanks and Python keeps them.
std::vector<std::string> randomRecords(char delimiter, unsigned seed) {
    std::mt19937 random(seed);
    const std::string alphabet = std::string("0123456789abcXYZ ,;\t\"'#+-.") + "\xEB\xEF\xBB";
    std::vector<std::string> records;
    for (int r = 0; r < 3000; ++r) {
        std::string record;
        const int count = 4 + static_cast<int>(random() % 5);
        for (int f = 0; f < count; ++f) {
            std::string value;
            const int length = static_cast<int>(random() % 8);
            for (int i = 0; i < length; ++i) value += alphabet[random() % alphabet.size()];
            const bool needsQuotes =
                value.find_first_of(std::string(1, delimiter) + "\"") != std::string::npos ||
                (!value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                    value.back() == ' ' || value.back() == '\t'));
            if (needsQuotes || random() % 4 == 0) {
                std::string quoted = "\"";
                for (const char c : value)
                    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                value = quoted + "\"";
            }
            if (f != 0) record += delimiter;
            record += value;
        }
        records.push_back(record);
    }
    return records;
}

TEST(Fields, ReadCsvAsPythonsCsvModuleDoes) {
    for (const char delimiter : {',', ';'}) {
        SCOPED_TRACE(std::string("delimiter ") + delimiter);
        const std::vector<std::string> records = randomRecords(delimiter, delimiter);
        std::string file;
        for (const std::string& record : records) file += record + "\n";
        const std::string path = writeTempFile(file);
        ProgramRun run;
        run.arguments = {"-c", kPythonReader, path, std::string(1, delimiter)};
        const ProgramResult python = runProgram("/usr/bin/python3", run);
        std::remove(path.c_str());
        ASSERT_EQ(python.exitStatus, 0) << python.err;

        std::istringstream expected(python.out);
        FieldList fields;
        std::size_t compared = 0;
        for (const std::string& record : records) {
            std::string pythonFields;
            ASSERT_TRUE(std::getline(expected, pythonFields)) << "Python gave fewer records";
            ASSERT_EQ(fields.split(record, static_cast<Delimiter>(delimiter)), "") << record;
            EXPECT_EQ(hexFields(fields), pythonFields) << record;
            ++compared;
        }
        EXPECT_EQ(compared, records.size());
    }
}

}  // namespace
