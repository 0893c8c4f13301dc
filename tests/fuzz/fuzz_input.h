#pragma once

// What the fuzz targets do alike: read their input as text, or as a first byte that chooses what runs and the
// bytes after it, and end the run on a finding.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tavelorn::fuzz {

/// Ends the run on what was found, named by its fuzzer; libFuzzer keeps the input that led to it.
struct Findings {
    const char* fuzzer;

    [[noreturn]] void operator()(const char* what) const {
        std::fprintf(stderr, "%s fuzzer: %s\n", fuzzer, what);
        std::abort();
    }
};

/// The input read as UTF-8.
inline QString inputText(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// Runs `run` with the input's first byte, which the target reads as its choice, and the bytes after it; an
/// input without a first byte chooses nothing and runs nothing. What libFuzzer wants back.
template <typename Run>
int withChoice(const std::uint8_t* data, std::size_t size, Run run) {
    if (size == 0)
        return 0;
    run(data[0], QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1)));
    return 0;
}

} // namespace tavelorn::fuzz
