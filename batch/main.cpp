// effectmaten-batch: the effect measures of many two-by-two tables, one per input line.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "batch/output_buffer.h"
#include "batch/system.h"

namespace {

constexpr std::string_view kUsage = "Gebruik: effectmaten-batch [--header] < invoer > uitvoer\n";

constexpr std::string_view kHelp =
    "Gebruik: effectmaten-batch [--header] < invoer > uitvoer\n"
    "\n"
    "Berekent voor elke twee-bij-tweetabel op de standaardinvoer de effectmaten,\n"
    "met dezelfde berekening en dezelfde teksten als het venster.\n"
    "\n"
    "Invoer:  per regel een tabel: vier aantallen in de volgorde IndexAan IndexAf\n"
    "         RefAan RefAf. Een aantal is een of meer cijfers, eventueel met een +\n"
    "         ervoor, van 0 tot en met 999999999. Tussen twee aantallen staan spaties\n"
    "         of tabs, of een komma of puntkomma met eventueel spaties of tabs\n"
    "         eromheen. Lege regels en regels die beginnen met # worden overgeslagen.\n"
    "         Windows-regeleinden (CR LF) mogen.\n"
    "Uitvoer: per tabel een regel met de vier aantallen en de tien resultaten\n"
    "         (twee risico's, ARR, RR, RRR, NNT en de 95%-betrouwbaarheidsintervallen\n"
    "         van ARR, RR, RRR en NNT), gescheiden door tabs. Een resultaat dat niet\n"
    "         te berekenen is, is \"?\". Het decimaalteken komt uit de landinstelling\n"
    "         (LC_ALL, LC_NUMERIC, LANG; onder Windows: de landinstellingen).\n"
    "Fouten:  een regel die niet uit vier geldige aantallen bestaat of langer is dan\n"
    "         4096 bytes, geeft geen uitvoer maar een melding met het regelnummer op\n"
    "         de standaardfout; de andere regels worden gewoon verwerkt.\n"
    "\n"
    "Opties:\n"
    "  --header    schrijf eerst een regel met de kolomnamen\n"
    "  -h, --help  toon deze uitleg\n"
    "\n"
    "Afsluitstatus: 0 als elke regel verwerkt is, 1 na een foute regel of een lees-\n"
    "of schrijffout, 2 bij een onbekende optie of een los argument.\n";

int usageError(std::string_view argument) {
    std::string message = std::string(kProgramName) + ": onbekende optie of argument '";
    message += argument;
    message += "'\n";
    message += kUsage;
    message += "Meer uitleg: effectmaten-batch --help\n";
    writeAll(STDERR_FILENO, message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    prepareStandardStreams();
    const std::vector<std::string> arguments = commandLineArguments(argc, argv);
    BatchOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return writeAll(STDOUT_FILENO, kHelp) == 0 ? 0 : 1;
        } else if (argument == "--header") {
            options.header = true;
        } else {
            return usageError(argument);
        }
    }
    options.separator = userDecimalSeparator();
    return runBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, options);
}
