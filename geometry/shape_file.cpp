// Loading a Shape from a file by the file's suffix.
#include <QFileInfo>

#include "geometry/shape.h"

Shape::Shape(const QString& path) : Shape() {
    loadFile(path);
}

bool Shape::loadFile(const QString& path) {
    // Case-sensitive on purpose: files named "*.XML" are not taken as shape files.
    if (QFileInfo(path).suffix() == QLatin1String("xml")) {
        return loadXml(path);
    }
    return false;
}
