// The parts form (fuzztarget.h) of workbook files, for the corpora of the
// .xlsx and .ods targets (scripts/fuzz.sh): each archive given is read by
// the reader's own checks and written again as its parts, into
// <folder>/<file name>.parts. An archive the checks refuse is told of and
// left out.
//
//   fuzz_parts <folder> <file>...
#include "fuzztarget.h"

#include "admin/sheetreader/refusal.h"

#include <filesystem>
#include <fstream>
#include <iterator>

int main(int argc, char *argv[])
{
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_parts <folder> <file>...\n");
        return 64;
    }
    const fs::path folder(argv[1]);
    fs::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        QByteArray parts;
        try {
            parts = fuzzing::partsInput(fuzzing::partsOf(QByteArray::fromStdString(bytes)));
        } catch (const sheetreader::ReadRefusal &e) {
            std::fprintf(stderr, "%s: refused (%s)\n", argv[i], e.what());
            continue;
        }
        const fs::path out = folder / (fs::path(argv[i]).filename().string() + ".parts");
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        if (!file.write(parts.constData(), parts.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
