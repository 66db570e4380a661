// Triangle meshes in Wavefront OBJ text files.
#pragma once

#include <QString>
#include <vector>

#include "host/scene/mesh.h"
#include "host/text/host_text.h"

struct NamedMesh {
    Text name;
    Mesh mesh;
};

// Reads the objects of an OBJ file. An "o" line starts an object; vertices
// belong to the object they are listed in, and a face that uses a vertex of
// another object gets its own copy of it. Face entries may be 1-based or
// negative (counting back from the last vertex read) and may carry texture
// and normal indices ("1/2/3"), which are ignored, as are all other lines.
// Faces of more than three vertices are split into a fan from their first
// vertex. Geometry before any "o" line forms an object named after the file.
// False with `error` set (naming the line) for an unreadable file, a
// malformed or non-finite number, a face of fewer than three vertices, an
// index that names no vertex, or a file without any vertex; `out` is then
// left empty.
bool readObjFile(const QString& path, std::vector<NamedMesh>& out, QString& error);

// Writes the meshes as objects of one OBJ file, vertex coordinates with nine
// significant digits, replacing the file only once everything is written. A
// mesh whose map channel 1 has a texture face for every face, each naming
// texture vertices it has, also gets its texture vertices as "vt u v w" lines
// and "v/vt" face entries; other meshes are written without texture data.
// False with `error` set when the file cannot be written.
bool writeObjFile(const QString& path, const std::vector<NamedMesh>& meshes, QString& error);
