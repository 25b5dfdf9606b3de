// aerotally-genlog: writes a made-up console log as the game writes it, for
// benchmarks, tests and trying the program on a big file.
//
//   aerotally-genlog --size 1G --seed 3 -o big.log   a 1 GiB log
//   aerotally-genlog --size 64K --lf                 64 KiB with LF line ends to stdout
//   aerotally-genlog --size 120K --seed 7 --players 3 5 --minutes 12 24 -o res/programdir/sample.log
//                                                    the bundled sample: short sessions, few players
//   aerotally-genlog --layout 41 --locale fr -o 41.log  game version 4.1x blocks, French stamps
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

#include "log_generator/log_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a made-up but realistic flight simulator console log."};
    aerotally::log_generator::LogShape shape;
    std::string outputPath;
    bool lf = false;
    std::pair<int, int> players{shape.minPlayers, shape.maxPlayers};
    std::pair<int, int> sessionMinutes{shape.minMinutes, shape.maxMinutes};

    app.add_option("--size", shape.size, "Size of the log")->transform(CLI::AsSizeValue(false))->capture_default_str();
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
    int layout = 40;
    app.add_option("--layout", layout, "STAT block layout: 40 for game versions 4.0x, 41 for 4.1x (Radio rows)")
        ->check(CLI::IsMember({40, 41}))
        ->capture_default_str();
    std::string locale = "en-US";
    app.add_option("--locale", locale,
                   "Stamps of a Windows locale: en-US, de, ru, en-GB, fr, es, it, pl, cs, hu; or mod (UTC stamps, "
                   "empty lines around BEGIN and END)")
        ->check([](const std::string& name) {
            return aerotally::log_generator::StampLocaleNamed(name) ? std::string() : "unknown locale " + name;
        })
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    shape.radioRows = layout == 41;
    shape.locale = *aerotally::log_generator::StampLocaleNamed(locale);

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
    aerotally::log_generator::GenerateLog(shape, [&](std::string_view chunk) {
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
