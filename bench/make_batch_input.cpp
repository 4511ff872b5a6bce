// Writes the benchmark's table mix as batch-tool input: one table per line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/table_mix.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: effectmaten_bench_input TABLES > input.txt\n", stderr);
        return 2;
    }
    const auto count = std::strtoull(argv[1], nullptr, 10);
    std::string out;
    for (const KruisTabel& t : mixedTables(count)) {
        out += std::to_string(t.IndexAan) + ' ' + std::to_string(t.IndexAf) + ' ' +
               std::to_string(t.RefAan) + ' ' + std::to_string(t.RefAf) + '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
