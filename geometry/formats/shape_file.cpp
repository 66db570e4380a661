// Loading a Shape from a file by the file's suffix.
#include <QFileInfo>

#include "geometry/shape/shape.h"

Shape::Shape(const QString& path) : Shape() {
    loadFile(path);
}

bool Shape::loadFile(const QString& path) {
    // Case-sensitive on purpose: only "*.xml" is a shape file; everything
    // else, "*.XML" included, goes to the shapefile reader.
    if (QFileInfo(path).suffix() == QLatin1String("xml")) {
        return loadXml(path);
    }
    return loadShapefile(path);
}
