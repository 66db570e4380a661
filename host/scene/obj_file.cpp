/*
 * Reads OBJ text into triangle meshes and writes them back. Reading feeds lines to an ObjReader,
 * which gathers positions for the whole file and a mesh for each object; the first bad line ends
 * the read. Writing checks the face indices, then prints mesh after mesh into a temporary that
 * replaces the target on commit. OBJ counts vertices over the whole file from 1, a Mesh counts its
 * own from 0, and the index arithmetic on both sides bridges the two.
 */
#include "host/scene/obj_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// Holds the state between lines: the positions read so far, and the objects, of which the last
// receives new geometry. After a failed face line that object may already hold extra vertices, so
// the reader has to be dropped.
class ObjReader {
  public:
    explicit ObjReader(QString defaultName) : defaultName_(std::move(defaultName)) {}

    // False with error_ set when the line is malformed.
    bool readLine(const QString& line) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            return true;
        const QString& keyword = fields.front();
        if (keyword == QLatin1String("o")) {
            // Taken from the raw line, as the split fields have lost runs of spaces inside the
            // name. The keyword is one character long, hence mid(1).
            startObject(line.trimmed().mid(1).trimmed());
            return true;
        }
        if (keyword == QLatin1String("v"))
            return readVertex(fields);
        if (keyword == QLatin1String("f"))
            return readFace(fields);
        return true;
    }

    // The objects that hold any vertex.
    std::vector<NamedMesh> finish() {
        std::vector<NamedMesh> meshes;
        for (Building& object : objects_) {
            // No face is lost here: readFace copies the vertices it needs into the object, so an
            // object without vertices has no faces either.
            if (object.mesh.verts.empty())
                continue;
            object.mesh.vertSel.SetSize(object.mesh.getNumVerts());
            object.mesh.faceSel.SetSize(object.mesh.getNumFaces());
            meshes.push_back({fromQString(object.name), std::move(object.mesh)});
        }
        return meshes;
    }

    QString error;

  private:
    struct Building {
        QString name;
        Mesh mesh;
        std::unordered_map<int, int> localIndex;  // file vertex -> mesh vertex
    };

    void startObject(const QString& name) {
        objects_.push_back({name.isEmpty() ? defaultName_ : name, Mesh(), {}});
    }

    Building& current() {
        if (objects_.empty())
            startObject(defaultName_);
        return objects_.back();
    }

    bool readVertex(const QStringList& fields) {
        if (fields.size() < 4)
            return fail(QStringLiteral("a vertex needs three coordinates"));
        float c[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const double value = fields[i + 1].toDouble(&ok);
            // Checked in double: narrowing a value beyond the float range is undefined.
            if (!ok || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
                // NaN ends up here too: it fails the <= comparison, which is why the test is
                // negated.
                return fail(QStringLiteral("bad coordinate \"%1\"").arg(fields[i + 1]));
            }
            c[i] = static_cast<float>(value);
        }
        Building& object = current();
        // Both counts are read before the pushes below, so they are the indices the new vertex is
        // about to get in the file and in the mesh.
        object.localIndex[static_cast<int>(positions_.size())] = object.mesh.getNumVerts();
        object.mesh.verts.push_back({c[0], c[1], c[2]});
        positions_.push_back({c[0], c[1], c[2]});
        return true;
    }

    bool readFace(const QStringList& fields) {
        if (fields.size() < 4)
            return fail(QStringLiteral("a face needs three vertices"));
        Building& object = current();
        std::vector<int> corners;
        for (int i = 1; i < fields.size(); ++i) {
            bool ok = false;
            const int number = fields[i].section(QLatin1Char('/'), 0, 0).toInt(&ok);
            // A negative number counts back from the latest vertex: with 8 read, -1 gives 7 and -8
            // gives 0, while 1 gives 0 and 8 gives 7. The sum is made in long long, so it cannot
            // overflow int.
            const long long index = number < 0 ? static_cast<long long>(positions_.size()) + number
                                               : static_cast<long long>(number) - 1;
            if (!ok || number == 0 || index < 0 ||
                index >= static_cast<long long>(positions_.size())) {
                return fail(QStringLiteral("face entry \"%1\" names no vertex").arg(fields[i]));
            }
            auto found = object.localIndex.find(static_cast<int>(index));
            // The vertex was listed under another object. It is copied once and remembered, so
            // later faces of this object share the copy: in an object that has 5 vertices, it
            // becomes vertex 5.
            if (found == object.localIndex.end()) {
                found =
                    object.localIndex.emplace(static_cast<int>(index), object.mesh.getNumVerts())
                        .first;
                object.mesh.verts.push_back(positions_[static_cast<size_t>(index)]);
            }
            corners.push_back(found->second);
        }
        // Corners a b c d e give the triangles abc, acd and ade, for i = 1, 2 and 3. The diagonals
        // are hidden: edge 0 (first to second corner) lies on the polygon's outline only in the
        // first triangle, and edge 2 (third back to first) only in the last.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            Face face;
            face.setVerts(corners[0], corners[i], corners[i + 1]);
            face.setEdgeVis(0, i == 1);
            face.setEdgeVis(2, i + 2 == corners.size());
            object.mesh.faces.push_back(face);
        }
        return true;
    }

    bool fail(const QString& message) {
        error = message;
        return false;
    }

    QString defaultName_;
    std::vector<Point3> positions_;
    std::vector<Building> objects_;
};

// One line, so a name cannot break the file's structure.
QString objectNameLine(const Text& name) {
    QString line = toQString(name).simplified();
    return line.isEmpty() ? QStringLiteral("Object") : line;
}

// Texture coordinates are written only when channel 1 has one texture face
// per face and every texture face names one of its texture vertices, so the
// file never refers to a missing "vt" line.
bool hasUsableTextureFaces(const Mesh& mesh) {
    if (!mesh.mapSupport(1))
        return false;
    const MeshMap& map = mesh.Map(1);
    if (map.tv.empty() || map.tf.size() != mesh.faces.size())
        return false;
    for (const TVFace& face : map.tf) {
        for (std::uint32_t t : face.t) {
            if (t >= map.tv.size())
                return false;
        }
    }
    return true;
}

QString number(float value) {
    // Nine significant digits are enough for a finite float to read back as the same value.
    return QString::number(static_cast<double>(value), 'g', 9);
}

}  // namespace

bool readObjFile(const QString& path, std::vector<NamedMesh>& out, QString& error) {
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    ObjReader reader(QFileInfo(path).completeBaseName());
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    int lineNumber = 0;
    while (!stream.atEnd()) {
        ++lineNumber;
        if (!reader.readLine(stream.readLine())) {
            error = QStringLiteral("%1: line %2: %3").arg(path).arg(lineNumber).arg(reader.error);
            return false;
        }
    }
    std::vector<NamedMesh> meshes = reader.finish();
    if (meshes.empty()) {
        error = QStringLiteral("%1: no vertices").arg(path);
        return false;
    }
    out = std::move(meshes);
    return true;
}

bool writeObjFile(const QString& path, const std::vector<NamedMesh>& meshes, QString& error) {
    // A face on a missing vertex would make a file that cannot be read back.
    for (const NamedMesh& named : meshes) {
        for (const Face& face : named.mesh.faces) {
            for (std::uint32_t v : face.v) {
                if (v >= static_cast<std::uint32_t>(named.mesh.getNumVerts())) {
                    error = QStringLiteral("%1: a face of %2 uses a missing vertex")
                                .arg(path, toQString(named.name));
                    return false;
                }
            }
        }
    }
    // QSaveFile writes to a temporary, and leaving without commit() discards it, so an early
    // return keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The file-wide numbers of the current mesh's vertex 0 and texture vertex 0. After a first
    // mesh of 8 vertices firstVertex is 9, so index 2 in the second mesh is written as 11.
    long long firstVertex = 1;
    long long firstTextureVertex = 1;
    for (const NamedMesh& named : meshes) {
        stream << "o " << objectNameLine(named.name) << '\n';
        for (const Point3& p : named.mesh.verts) {
            stream << "v " << number(p.x) << ' ' << number(p.y) << ' ' << number(p.z) << '\n';
        }
        const bool textured = hasUsableTextureFaces(named.mesh);
        if (textured) {
            for (const Point3& t : named.mesh.Map(1).tv) {
                stream << "vt " << number(t.x) << ' ' << number(t.y) << ' ' << number(t.z) << '\n';
            }
        }
        for (size_t f = 0; f < named.mesh.faces.size(); ++f) {
            stream << 'f';
            for (int corner = 0; corner < 3; ++corner) {
                stream << ' ' << firstVertex + named.mesh.faces[f].v[corner];
                if (textured)
                    stream << '/' << firstTextureVertex + named.mesh.Map(1).tf[f].t[corner];
            }
            stream << '\n';
        }
        firstVertex += named.mesh.getNumVerts();
        // An untextured mesh wrote no vt lines, even if it has texture vertices, so it must not
        // move the count.
        if (textured)
            firstTextureVertex += static_cast<long long>(named.mesh.Map(1).tv.size());
    }
    stream.flush();
    // Flushed and checked before committing: a flush that fails inside
    // commit() would still replace the old file with the cut-off new one.
    if (stream.status() != QTextStream::Ok || !file.flush() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
