// Saved shape and image files are the same bytes in every process: Qt keeps
// attributes in hashes seeded per process, the files must not show it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QXmlStreamReader>

#include "tests/geodesy/rasters/reproducible_files.h"
#include "tests/scratch_dir.h"

namespace {

// The attribute names of the first element called `tag` in `text`.
QStringList attributeNames(const QByteArray& text, const QString& tag) {
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == tag) {
            QStringList names;
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                names << a.name().toString();
            }
            return names;
        }
    }
    return {};
}

}  // namespace

TEST(ReproducibleFiles, TwoProcessesWriteTheSameBytes) {
    const char* const files[] = {"shape.xml", "images.xml"};
    ScratchDir here("reproducible_XXXXXX");
    ASSERT_TRUE(reproducible::writeFiles(here.path()));
    // A fixed seed and a random one: neither may show in the files.
    for (const char* seed : {"0", "-1"}) {
        SCOPED_TRACE(seed);
        ScratchDir there("reproducible_XXXXXX");
        QProcess writer;
        writer.start(QStringLiteral(KALDER_REPRODUCIBLE_WRITER),
                     {there.path(), QLatin1String(seed)});
        ASSERT_TRUE(writer.waitForFinished(30000)) << qPrintable(writer.errorString());
        ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
        for (const char* file : files) {
            const QByteArray bytes = ScratchDir::read(there.path(QLatin1String(file)));
            EXPECT_EQ(bytes, ScratchDir::read(here.path(QLatin1String(file)))) << file;
        }
    }
}

TEST(ReproducibleFiles, AttributesInTheWritersOrder) {
    ScratchDir dir("reproducible_XXXXXX");
    ASSERT_TRUE(reproducible::writeFiles(dir.path()));
    const QByteArray images = ScratchDir::read(dir.path("images.xml"));
    EXPECT_EQ(attributeNames(images, "BPW"),
              QStringList({"name", "filename", "Longitude", "Latitude", "dx", "dy", "rx", "ry",
                           "px", "py", "overlap", "flags"}));
    const QByteArray shape = ScratchDir::read(dir.path("shape.xml"));
    EXPECT_EQ(attributeNames(shape, "Shape"), QStringList({"Name", "flags", "z_view"}));
    EXPECT_EQ(attributeNames(shape, "Spline"),
              QStringList({"Name", "Closed", "line_color", "line_alpha", "thickness", "fill_color",
                           "fill_alpha", "filled", "flags", "z_view"}));
    EXPECT_EQ(attributeNames(shape, "Knot"), QStringList({"type", "speed", "flags"}));
    EXPECT_EQ(attributeNames(shape, "Point"), QStringList({"x", "y", "z"}));
}
