// The --columns choice: parsed once, resolved against each file's first line.
#include "batch/columns.h"

#include <algorithm>
#include <array>

namespace {

// Turns four user-given names or numbers into distinct 0-based field positions, and words the
// message when that fails. parseColumnChoice has to run first: resolveColumns relies on its four
// non-empty entries and on no number being zero, and tests neither again. Resolving and suggesting
// share findName, so both follow the same matching rules. No state is kept between calls; a
// failure travels back as the string alternative of the variant.
constexpr std::array<std::string_view, 4> kCountNames = {"IndexAan", "IndexAf", "RefAan", "RefAf"};

// At most nine digits, so the value is at most 999999999 and std::stoul cannot overflow on it. A
// longer run of digits counts as a name.
bool isNumber(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only ASCII letters change; the bytes of a UTF-8 letter such as "é" stay as they are and must
// match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameApartFromCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// The 0-based column of `name` in `header`, or header.size().
std::size_t findName(const std::vector<std::string>& header, std::string_view name) {
    // The exact pass covers the whole header before case is ignored: in "RR,rr" the name "rr"
    // finds column 1, not 0. Among equal names the first wins, so a later duplicate can be chosen
    // by number only.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    for (std::size_t i = 0; i < header.size(); ++i)
        if (sameApartFromCase(header[i], name)) return i;
    return header.size();
}

std::string listed(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 8;
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i != 0) out += ", ";
        out += quotedForMessage(names[i]);
    }
    if (names.size() > kShown) out += ", ...";
    return out;
}

// A name that --columns can take as it stands.
bool usableName(const std::string& name) {
    // A number is refused because resolveColumns would read it as a position: a header "2020"
    // would mean column 2020. A comma would split the name in parseColumnChoice. The cast to
    // unsigned char lets UTF-8 bytes through, which would be negative where char is signed.
    return !name.empty() && name.size() <= 40 && !isNumber(name) &&
           name.find_first_of(", \t\"'") == std::string::npos &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}

}  // namespace

std::variant<ColumnChoice, std::string> parseColumnChoice(std::string_view text) {
    ColumnChoice choice;
    for (;;) {
        const std::size_t comma = text.find(',');
        // When no comma is left, `comma` is npos and substr takes the whole rest. Spaces are kept
        // as part of a name.
        choice.names.emplace_back(text.substr(0, comma));
        // This also catches an empty text and a trailing comma: "a,b,c,d," fails here on its
        // fifth, empty entry, before the count is looked at.
        if (choice.names.back().empty())
            return std::string(
                "--columns: lege kolomnaam; geef vier namen of nummers, gescheiden "
                "door komma's");
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (choice.names.size() != 4)
        return "--columns: 4 kolommen verwacht (IndexAan, IndexAf, RefAan, RefAf), " +
               std::to_string(choice.names.size()) + " gegeven";
    // Rejects "0" and "000" alike; resolveColumns subtracts 1, which would wrap around for zero.
    for (const std::string& name : choice.names)
        if (isNumber(name) && name.find_first_not_of('0') == std::string::npos)
            return std::string("--columns: kolommen tellen vanaf 1");
    return choice;
}

std::variant<CountColumns, std::string> resolveColumns(const ColumnChoice& choice,
                                                       const std::vector<std::string>& header,
                                                       std::size_t fieldCount) {
    CountColumns columns;
    columns.chosen = true;
    columns.fieldCount = fieldCount;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& name = choice.names[i];
        std::size_t at;
        if (isNumber(name)) {
            // With four fields "4" becomes 3 and fits, while "5" becomes 4 and is refused. A
            // number is tried before the header, so it never selects a column whose name consists
            // of those digits.
            at = std::stoul(name) - 1;
            if (at >= fieldCount)
                return "--columns: kolom " + name + " bestaat niet: de invoer heeft " +
                       std::to_string(fieldCount) + " kolommen";
        } else if (header.empty()) {
            return "--columns: kolomnaam " + quotedForMessage(name) +
                   " gegeven, maar de invoer heeft geen kopregel; geef de kolommen als nummers";
        } else {
            at = findName(header, name);
            if (at == header.size())
                return "--columns: geen kolom " + quotedForMessage(name) + " in de kopregel (" +
                       listed(header) + ")";
        }
        // Positions are compared, not the texts, so "IndexAan,1" is caught when IndexAan is the
        // first column.
        for (std::size_t j = 0; j < i; ++j)
            if (columns.at[j] == at)
                return "--columns: kolom " + std::to_string(at + 1) + " is twee keer gekozen";
        columns.at[i] = at;
    }
    return columns;
}

std::string columnChoiceText(const std::vector<std::string>& firstLine, bool isHeader,
                             std::size_t i) {
    // The lookup has to lead back to `i`: for a header "N,N" the second column gets "2", since its
    // name would select the first.
    if (isHeader && i < firstLine.size() && usableName(firstLine[i]) &&
        findName(firstLine, firstLine[i]) == i)
        return firstLine[i];
    return std::to_string(i + 1);
}

std::string tooManyColumnsMessage(const std::vector<std::string>& firstLine, bool isHeader) {
    const std::size_t n = firstLine.size();
    // Suggested: the columns named like the counts, else the last four; by
    // name where every one of them can be given as it stands.
    std::array<std::size_t, 4> at{};
    bool byName = isHeader;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t named = isHeader ? findName(firstLine, kCountNames[i]) : n;
        // Needs at least four fields, or n - 4 would wrap around. Six columns without a header
        // give positions 2 to 5, suggested as "3,4,5,6".
        at[i] = named < n ? named : n - 4 + i;
        if (isHeader && !usableName(firstLine[at[i]])) byName = false;
    }
    std::string suggestion;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0) suggestion += ',';
        suggestion += byName ? firstLine[at[i]] : std::to_string(at[i] + 1);
    }
    std::string message = std::to_string(n) + " kolommen gevonden";
    message += isHeader ? " in de kopregel: " : ": ";
    message += listed(firstLine);
    message +=
        "; kies de vier kolommen met de aantallen (IndexAan, IndexAf, RefAan, RefAf) met "
        "--columns, bijvoorbeeld --columns " +
        suggestion;
    return message;
}
