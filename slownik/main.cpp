// plytkon-slownik LISTA PLIK: compiles a word list (text, one word per line) into the
// compiled file that the programs map.

#include "slownik/BladSlownika.h"
#include "slownik/FormatPliku.h"
#include "slownik/Kompilator.h"
#include "slownik/Mapowanie.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

std::string_view Text(const Mapowanie& mapping)
{
    return {reinterpret_cast<const char*>(mapping.Bytes().data()), mapping.Bytes().size()};
}

// Written beside the target and renamed over it, so that no half-written list is ever left.
void Write(const std::vector<std::uint32_t>& compiled, const std::filesystem::path& target)
{
    std::filesystem::path partial = target;
    partial += ".czesciowy";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(compiled.data()),
              static_cast<std::streamsize>(compiled.size() * sizeof(std::uint32_t)));
    out.close();
    if (!out)
        throw BladSlownika(target, "nie można zapisać pliku");
    std::filesystem::rename(partial, target);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Sposób użycia: " << argv[0] << " LISTA PLIK\n"
                  << "Kompiluje listę słów (tekst, jedno słowo w wierszu, UTF-8, Windows-1250 lub ISO-8859-2) do pliku,\n"
                  << "który wczytują programy Plytkonu.\n";
        return 2;
    }
    try {
        const std::vector<std::uint32_t> compiled = CompileWordList(Text(Mapowanie(argv[1])), argv[1]);
        const Naglowek header = HeaderOf(std::as_bytes(std::span(compiled)));
        if (header.wordCount == 0)
            throw BladSlownika(argv[1], "nie ma na niej ani jednego słowa, którym można grać");
        Write(compiled, argv[2]);
        std::cout << argv[2] << ": " << header.wordCount << " słów; graf słów " << header.wordGraphNodes
                  << " węzłów, " << header.wordGraphArcs << " łuków; GADDAG " << header.nodeCount << " węzłów, "
                  << header.arcCount << " łuków (razem z grafem słów); " << compiled.size() * sizeof(std::uint32_t)
                  << " B\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
