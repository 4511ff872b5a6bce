// Options and help of the batch tool, from one table.
#include "batch/command_line.h"

#include <array>
#include <variant>

namespace {

// Walks the arguments from left to right, looks each option up in kOptions and collects the
// settings in one CommandLine. The same table yields the option list of the help text, so a new
// entry appears there by itself, but it takes effect only with its own OptionId and a case in
// parseCommandLine. The first request for help or version, or the first error, ends the parsing;
// otherwise the action stays Run. Nothing is printed here: the texts are returned as strings.
enum class OptionId { Columns, Header, Csv, Values, LineNumber, Help, Version };

// A non-empty `argument` does more than fill the help: it makes parseCommandLine demand a value
// for the option, and it names the missing value in the error message.
struct OptionSpec {
    OptionId id;
    std::string_view name;       // the long form
    std::string_view shortName;  // or empty
    std::string_view argument;   // the value's name in the help, or empty
    std::string_view help;       // in Dutch; lines after the first are indented
};

// The order here is the order in the help. The array size has to follow the number of entries: too
// small does not compile, too large leaves entries with empty names. Help lines carry no
// indentation and no final line end, since helpText adds both.
constexpr std::array<OptionSpec, 7> kOptions = {{
    {OptionId::Columns, "--columns", "", "LIJST",
     "de vier kolommen met de aantallen, in de volgorde\n"
     "IndexAan, IndexAf, RefAan, RefAf: namen uit de kopregel\n"
     "of nummers vanaf 1, gescheiden door komma's; elke andere\n"
     "kolom gaat ongewijzigd mee, voor de resultaten"},
    {OptionId::Header, "--header", "", "",
     "schrijf eerst een regel met de kolomnamen (dat gebeurt\n"
     "ook als de invoer met een kopregel begint)"},
    {OptionId::Csv, "--csv", "", "",
     "uitvoer als CSV: komma's tussen de kolommen,\n"
     "aanhalingstekens om een veld met een komma,\n"
     "aanhalingsteken of regeleinde (RFC 4180)"},
    {OptionId::Values, "--values", "", "",
     "getallen in plaats van teksten: elke schatting en elke\n"
     "grens van een interval in een eigen kolom, met een punt\n"
     "als decimaalteken, niet in procenten (een risico van 10%\n"
     "is 0.1), uit dezelfde afronding op 18 cijfers als de\n"
     "teksten; leeg waar de tekst \"?\" is. Kolomnamen: I_Risc\n"
     "R_Risc ARR RR RRR NNT ARRBIOnder ARRBIBoven RRBIOnder\n"
     "RRBIBoven RRRBIOnder RRRBIBoven NNTBIOnder NNTBIBoven"},
    {OptionId::LineNumber, "--line-number", "", "",
     "zet het regelnummer van de invoer in de eerste kolom\n"
     "(\"regel\"), om de uitvoer terug te koppelen aan de\n"
     "invoer; het telt per bestand"},
    {OptionId::Help, "--help", "-h", "", "toon deze uitleg"},
    {OptionId::Version, "--version", "", "", "toon de versie"},
}};

// Printed as it stands, so its indentation is part of the layout. The limit of 4096 bytes is
// written out in the text and has to change together with kMaxLineLength.
constexpr std::string_view kIntroduction =
    "Berekent voor elke twee-bij-tweetabel in de BESTANDen de effectmaten, met\n"
    "dezelfde berekening en dezelfde teksten als het venster. Zonder BESTAND, en\n"
    "voor -, wordt de standaardinvoer gelezen.\n"
    "\n"
    "Invoer:  per regel een table: vier aantallen in de volgorde IndexAan IndexAf\n"
    "         RefAan RefAf. Een aantal is een of meer cijfers, eventueel met een +\n"
    "         ervoor, van 0 tot en met 999999999. Tussen twee aantallen staan spaties\n"
    "         of tabs, of een komma of puntkomma met eventueel spaties of tabs\n"
    "         eromheen. Lege regels, regels met alleen scheidingstekens en regels\n"
    "         die beginnen met # worden overgeslagen. Windows-regeleinden (CR LF)\n"
    "         mogen.\n"
    "         CSV zoals rekenbladen, R en pandas die schrijven, mag ook: velden\n"
    "         tussen aanhalingstekens (\"\" voor een aanhalingsteken erin, ook\n"
    "         met regeleinden erin) en een UTF-8 byte-order mark aan het begin. Een\n"
    "         eerste regel waarin geen enkel veld een aantal is, is een kopregel\n"
    "         met de kolomnamen. Heeft de eerste regel meer dan vier kolommen, kies\n"
    "         dan met --columns de vier met de aantallen.\n"
    "Uitvoer: per table een regel met de overige kolommen, de vier aantallen en de\n"
    "         tien resultaten (twee risico's, ARR, RR, RRR, NNT en de 95%-\n"
    "         betrouwbaarheidsintervallen van ARR, RR, RRR en NNT), gescheiden door\n"
    "         tabs. Een resultaat dat niet te berekenen is, is \"?\". Het\n"
    "         decimaalteken komt uit de landinstelling\n"
    "         (LC_ALL, LC_NUMERIC, LANG; onder Windows: de landinstellingen).\n"
    "Fouten:  een regel die niet uit geldige aantallen bestaat of langer is dan\n"
    "         4096 bytes, geeft geen uitvoer maar een melding met het bestand en\n"
    "         het regelnummer op de standaardfout; de andere regels worden gewoon\n"
    "         verwerkt. Een gesloten uitvoerpijp stopt het programma zonder\n"
    "         melding.\n";

// Matches whole names only, without abbreviations. The result points into the constant table and
// stays valid; it is null for an unknown name. The test on shortName keeps an empty name from
// matching an option that has no short form.
const OptionSpec* findOption(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (option.name == name || (!option.shortName.empty() && option.shortName == name))
            return &option;
    return nullptr;
}

std::string unknownArgument(std::string_view argument) {
    return "onbekende optie of argument '" + std::string(argument) + "'";
}

}  // namespace

// Expects the arguments without the program name, since the first one is already read as an option
// or a file. Files and options may be mixed, and files keep their order.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    // Returns a copy of `line` with the settings read so far still in it, so `action` has to be
    // looked at before `options`.
    const auto usageError = [&line](std::string problem) {
        line.action = CommandLine::Action::UsageError;
        line.problem = std::move(problem);
        return line;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Anything shorter than two characters is a file, which lets "-" through for runBatch to
        // read as standard input. An empty argument ends up in the list as well.
        if (argument.size() < 2 || argument[0] != '-') {
            line.options.files.emplace_back(argument);  // a file, or "-"
            continue;
        }
        std::string_view name = argument;
        std::string_view value;
        bool hasValue = false;
        // Only long options are split, at the first "=": "--columns=1,2,3,4" gives the name
        // "--columns" and the value "1,2,3,4". "-h=x" is looked up whole and is therefore unknown.
        if (const std::size_t equals = argument.find('=');
            argument.substr(0, 2) == "--" && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            // Kept apart from `value`, because "--columns=" does have a value, an empty one. It
            // must not swallow the next argument; parseColumnChoice reports the empty name.
            hasValue = true;
        }
        const OptionSpec* option = findOption(name);
        // A value given to an option that takes none, as in "--csv=1", is refused with the full
        // argument in the message.
        if (option == nullptr || (hasValue && option->argument.empty()))
            return usageError(unknownArgument(argument));
        if (!option->argument.empty() && !hasValue) {
            if (i + 1 == arguments.size())
                return usageError("optie " + std::string(name) + " verwacht " +
                                  std::string(option->argument));
            // Moves past the value, so that the loop does not read it again as an option or file.
            // Whatever comes next is taken: in "--columns --csv" the value is "--csv", which then
            // fails as one column instead of four.
            value = arguments[++i];
        }
        switch (option->id) {
            case OptionId::Columns: {
                auto choice = parseColumnChoice(value);
                if (auto* problem = std::get_if<std::string>(&choice))
                    return usageError(std::move(*problem));
                // Assigned, not added to, so the last of several --columns options counts. The
                // earlier ones must still be well formed.
                line.options.columns = std::get<ColumnChoice>(std::move(choice));
                break;
            }
            case OptionId::Header:
                line.options.header = true;
                break;
            case OptionId::Csv:
                line.options.csv = true;
                break;
            case OptionId::Values:
                line.options.values = true;
                break;
            case OptionId::LineNumber:
                line.options.lineNumber = true;
                break;
            case OptionId::Help:
                line.action = CommandLine::Action::Help;
                // Later arguments are not looked at: "--help --onbekend" shows the help, while
                // "--onbekend --help" is a usage error.
                return line;
            case OptionId::Version:
                line.action = CommandLine::Action::Version;
                return line;
        }
    }
    return line;
}

// Also the opening line of helpText, which counts on the line end being included.
std::string usageText() {
    return "Gebruik: effectmaten-batch [--header] [OPTIE]... [BESTAND]...\n";
}

std::string helpText() {
    std::string text = usageText() + "\n" + std::string(kIntroduction) + "\nOpties:\n";
    // The column where each description starts, used both for padding the names and for indenting
    // the lines that follow.
    constexpr std::size_t kHelpColumn = 22;
    for (const OptionSpec& option : kOptions) {
        std::string names = "  ";
        if (!option.shortName.empty()) {
            names += option.shortName;
            names += ", ";
        }
        names += option.name;
        if (!option.argument.empty()) {
            names += ' ';
            names += option.argument;
        }
        text += names;
        // "  -h, --help" is 12 characters long and gets 10 spaces. Names that reach the column get
        // a single space; without the comparison the unsigned subtraction would wrap around and
        // ask for a huge string.
        text += std::string(names.size() < kHelpColumn ? kHelpColumn - names.size() : 1, ' ');
        for (const char c : option.help) {
            text += c;
            // Each line break inside a description is followed by the indentation, so that its
            // next line starts under the first.
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    text += "\nAfsluitstatus:\n";
    // Codes and meanings come from the table beside the enum, so a status added there shows up
    // here without further changes.
    for (const ExitStatusMeaning& exit : kExitStatusMeanings) {
        text += "  ";
        text += std::to_string(static_cast<int>(exit.status));
        text += "  ";
        text += exit.meaning;
        text += '\n';
    }
    return text;
}

// EFFECTMATEN_VERSION has to be a macro that expands to a string literal, since it is joined with
// the literals around it at compile time. The std::string is needed because two character pointers
// cannot be added.
std::string versionText() { return std::string(kProgramName) + " " EFFECTMATEN_VERSION "\n"; }
