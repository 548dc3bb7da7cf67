# Sourced by run.sh and short_run.sh: configures and builds the fuzz target with clang in the
# build directory given as $1 (a project of its own, so the program's g++ build is untouched),
# and sets $fuzzer to the executable.
fuzz_build() {
    local dir="$1"
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$fuzz_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER="${MERIVO_FUZZ_CXX:-clang++}" >/dev/null
    fi
    cmake --build "$dir" >/dev/null
    fuzzer="$dir/str_to_int_fuzzer"
}
fuzz_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_dir="$(cd "$fuzz_dir/.." && pwd)"
