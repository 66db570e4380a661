// Writes the reproducible files into the folder given first, under the hash
// seed given second (-1: a fresh random one), for a test that compares them
// with its own.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "tests/geodesy/rasters/reproducible_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    qSetGlobalQHashSeed(QByteArray(argv[2]).toInt());
    return reproducible::writeFiles(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
