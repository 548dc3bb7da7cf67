// The arrangement table build, beside the floor: the same 5040 codes in the same order made by
// std::next_permutation over the digits 0 to 6.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "catalogue/arrangement_table.h"

namespace {

catalogue::ArrangementCodes floorTable{};

void FillByPermutation(catalogue::ArrangementCodes& table) {
    std::array<int, 7> digits{0, 1, 2, 3, 4, 5, 6};
    std::size_t stored = 0;
    do {
        std::int32_t code = 0;
        for (int digit : digits) {
            code = code * 10 + digit;
        }
        table[stored++] = code;
    } while (std::next_permutation(digits.begin(), digits.end()));
}

void BM_BuildArrangementTable(benchmark::State& state) {
    for (auto _ : state) {
        catalogue::BuildArrangementTable();
        benchmark::DoNotOptimize(catalogue::ArrangementTable.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 5040);
}
BENCHMARK(BM_BuildArrangementTable)->Unit(benchmark::kMicrosecond);

void BM_Floor_NextPermutationTable(benchmark::State& state) {
    for (auto _ : state) {
        FillByPermutation(floorTable);
        benchmark::DoNotOptimize(floorTable.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 5040);
}
BENCHMARK(BM_Floor_NextPermutationTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Both ways must give the same table, or the floor measures something else.
    catalogue::BuildArrangementTable();
    FillByPermutation(floorTable);
    if (floorTable != catalogue::ArrangementTable) {
        std::fputs("catalogue_bench: the floor table differs from the program's table\n", stderr);
        return EXIT_FAILURE;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
