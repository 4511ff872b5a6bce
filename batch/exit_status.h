// The batch tool's exit statuses, defined once for the program and its help.
#pragma once

#include <array>
#include <string_view>

enum class ExitStatus : int {
    AllProcessed = 0,
    LinesRejected = 1,
    UsageError = 2,
    ReadWriteFailure = 3,
};

struct ExitStatusMeaning {
    ExitStatus status;
    std::string_view meaning;  // in Dutch, for --help
};

inline constexpr std::array<ExitStatusMeaning, 4> kExitStatusMeanings = {{
    {ExitStatus::AllProcessed, "elke regel is verwerkt"},
    {ExitStatus::LinesRejected, "een of meer regels zijn afgewezen, de andere verwerkt"},
    {ExitStatus::UsageError, "onbekende optie, of --columns past niet bij de invoer"},
    {ExitStatus::ReadWriteFailure,
     "een bestand kon niet gelezen of de uitvoer niet geschreven worden"},
}};

// The worse of two outcomes, for a run that goes on after a fault.
inline ExitStatus worse(ExitStatus a, ExitStatus b) {
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}
