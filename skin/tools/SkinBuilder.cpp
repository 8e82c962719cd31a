// skinbuild SOURCE OUTPUT: paints the skin that SOURCE describes and writes
// it as a stored-skin file. The file is read back before it is written, so a
// skin the module would refuse never leaves the build.
#include <fstream>
#include <iostream>
#include <iterator>

#include "skin/format/SkinFile.h"
#include "skin/tools/SkinSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skinbuild SOURCE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw skin::ESkinError("cannot open the source");
        std::string source(std::istreambuf_iterator<char>(in), {});
        std::vector<uint8_t> file = skin::WriteSkin(skin::ParseSkinSource(source));
        skin::ReadSkin(file);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (!out.flush()) throw skin::ESkinError("cannot write the output");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
