// OBJ mesh files as the runner's importFile reads them.
#include "host/scene/mesh_builders.h"
#include "host/scene/obj_file.h"
#include "tests/fuzz/fuzz_target.h"

std::vector<FuzzSeed> fuzzSeeds() {
    const std::vector<NamedMesh> meshes = {
        {KT("Plane"), planeGrid(2.0f, 3.0f, 2, 1)},
        {KT("Triangle"),
         meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 5.0f}}, {{0, 1, 2}})},
    };
    QString error;
    // The empty file only provides a scratch path; writeObjFile then writes the meshes there and
    // the bytes are read back.
    const QString path = fuzzFile(QStringLiteral("seed.obj"), QByteArray());
    writeObjFile(path, meshes, error);
    // Negative indices count back from the latest vertex, so with four vertices -4 is the first
    // and -1 the last; the face also mixes all four corner forms.
    return {
        {"written.obj", fuzzFileBytes(path)},
        {"negative-indices.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf -4/1 -3//2 -2/3/4 -1\n"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzFile(QStringLiteral("input.obj"), fuzzInput(data, size));
    std::vector<NamedMesh> meshes;
    QString error;
    readObjFile(path, meshes, error);
    return 0;
}
