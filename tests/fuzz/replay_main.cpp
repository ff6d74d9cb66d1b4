#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

// Pieces the table formats are made of, for insertions.
const char* const Tokens[] = {",", ";", "\t", "\"", "\r\n", "\n", "'", "=", "-", "@", "\x00", "\xEF\xBB\xBF",
                              "\xFF\xFE", "<row>", "</row>", "<c t=\"s\"><v>0</v></c>", "<c r=\"XFD1\"/>", "r=\"",
                              "<si><t>", "</t></si>", "4X(D)", "0X(M)", "无符号16位", "变量名称", "\xB0\xA1", "&amp;"};

// One deterministic variant of the seed: a byte changed, a piece inserted,
// a range dropped or repeated.
std::vector<uint8_t> Mutant(const std::vector<uint8_t>& seed, std::mt19937& rng)
{
    std::vector<uint8_t> out = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const size_t at = out.empty() ? 0 : rng() % (out.size() + 1);
        switch (rng() % 4) {
        case 0:
            if (at < out.size())
                out[at] = static_cast<uint8_t>(rng());
            break;
        case 1: {
            std::string token = Tokens[rng() % (sizeof Tokens / sizeof *Tokens)];
            if (token.empty())
                token.assign(1, '\0');  // the NUL token
            out.insert(out.begin() + static_cast<long>(at), token.begin(), token.end());
            break;
        }
        case 2:
            out.erase(out.begin() + static_cast<long>(at),
                      out.begin() + static_cast<long>(std::min(out.size(), at + rng() % 64)));
            break;
        default: {
            const size_t end = std::min(out.size(), at + rng() % 256);
            const std::vector<uint8_t> piece(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(end));
            out.insert(out.begin() + static_cast<long>(at), piece.begin(), piece.end());
            break;
        }
        }
    }
    return out;
}

} // namespace

// Runs the fuzz target once over each file named, or found in a folder named, on
// the command line: the seed corpus as a plain test, in builds without libFuzzer.
// With --mutations N, also N variants of each seed: a short fuzzing run that
// every build can make.
int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    int mutations = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--mutations" && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file())
                    inputs.push_back(e.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s corpus-folder-or-file...\n", argv[0]);
        return 2;
    }
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::printf("%s (%zu bytes)\n", path.filename().c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        std::mt19937 rng(static_cast<unsigned>(bytes.size()) * 2654435761u + 1);
        for (int m = 0; m < mutations; ++m) {
            const std::vector<uint8_t> variant = Mutant(bytes, rng);
            LLVMFuzzerTestOneInput(variant.data(), variant.size());
        }
    }
    std::printf("replayed %zu inputs, %d variants of each\n", inputs.size(), mutations);
    return 0;
}
