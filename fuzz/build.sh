# Sourced by run.sh: configures and builds the fuzz target in the `fuzz` preset
# (clang, build/fuzz) and sets $fuzzer to the executable.
fuzz_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_dir="$(cd "$fuzz_dir/.." && pwd)"
build_dir="$repo_dir/build/fuzz"

fuzz_build() {
    (cd "$repo_dir" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null)
    fuzzer="$build_dir/fuzz/str_to_int_fuzzer"
}
