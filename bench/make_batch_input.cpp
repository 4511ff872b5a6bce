// Writes the benchmark's table mix as batch-tool input: one table per line,
// four counts separated by spaces, or with --csv as a CSV file with a header,
// a quoted stratum label holding a comma in front, and the four counts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/table_mix.h"

int main(int argc, char** argv) {
    const bool csv = argc == 3 && std::strcmp(argv[2], "--csv") == 0;
    if (argc != 2 && !csv) {
        std::fputs("usage: effectmaten_bench_input TABLES [--csv] > input.txt\n", stderr);
        return 2;
    }
    const auto count = std::strtoull(argv[1], nullptr, 10);
    std::string out = csv ? "stratum,IndexAan,IndexAf,RefAan,RefAf\n" : "";
    std::size_t n = 0;
    for (const KruisTabel& t : mixedTables(count)) {
        if (csv)
            out += "\"Stratum " + std::to_string(n % 1000) + ", regio " + std::to_string(n % 7) +
                   "\",";
        const char separator = csv ? ',' : ' ';
        out += std::to_string(t.IndexAan) + separator + std::to_string(t.IndexAf) + separator +
               std::to_string(t.RefAan) + separator + std::to_string(t.RefAf) + '\n';
        ++n;
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
