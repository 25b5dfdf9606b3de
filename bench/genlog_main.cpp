// aerotally-genlog: writes a made-up console log as the game writes it, for
// benchmarks, tests and trying the program on a big file.
//
//   aerotally-genlog --size 1G --seed 3 -o big.log   a 1 GiB log
//   aerotally-genlog --size 64K --lf                 64 KiB with LF line ends to stdout
//   aerotally-genlog --size 120K --seed 7 --players 3 5 --minutes 12 24 -o res/programdir/sample.log
//                                                    the bundled sample: short sessions, few players
//
// --size takes bytes with K, M or G (1024-based); the log ends at the first whole
// dump past that size. The same options give the same bytes.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>

#include "bench/log_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a made-up but realistic flight simulator console log."};
    aerotally::bench::LogShape shape;
    std::string outputPath;
    bool lf = false;
    std::pair<int, int> players{shape.minPlayers, shape.maxPlayers};
    std::pair<int, int> sessionMinutes{shape.minMinutes, shape.maxMinutes};

    app.add_option("--size", shape.size, "Size of the log")
        ->transform(CLI::AsSizeValue(false))
        ->capture_default_str();
    app.add_option("--seed", shape.seed, "Seed; the same seed gives the same log")->capture_default_str();
    app.add_option("-o,--output", outputPath, "Output file (default: standard output)");
    auto* crlf = app.add_flag("--crlf")->description("CR LF line ends, as the game writes them (default)");
    app.add_flag("--lf", lf, "LF line ends")->excludes(crlf);
    app.add_option("--players", players, "Fewest and most players connected in a session")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--minutes", sessionMinutes, "Shortest and longest session in minutes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (players.first > players.second || sessionMinutes.first > sessionMinutes.second) {
        std::cerr << "--players and --minutes take MIN MAX with MIN <= MAX\n";
        return 1;
    }
    shape.crlf = !lf;
    std::tie(shape.minPlayers, shape.maxPlayers) = players;
    std::tie(shape.minMinutes, shape.maxMinutes) = sessionMinutes;

    std::FILE* file = outputPath.empty() ? stdout : std::fopen(outputPath.c_str(), "wb");
    if (file == nullptr) {
        std::cerr << outputPath << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    bool written = true;
    aerotally::bench::GenerateLog(shape, [&](std::string_view chunk) {
        written = written && std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    });
    written = std::fflush(file) == 0 && written;
    if (file != stdout) written = std::fclose(file) == 0 && written;
    if (!written) {
        std::cerr << (outputPath.empty() ? "standard output" : outputPath) << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    return 0;
}
