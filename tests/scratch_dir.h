// A fresh directory for one test, made under the test executable's own
// scratch folder and removed with the object, and whole-file reads and
// writes inside it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The executable's scratch folder, defined per test executable by the test
// helper, so that the files using this header compile the same for all.
extern const char kalderTestScratch[];

class ScratchDir {
  public:
    // `pattern` names the directory; its trailing "XXXXXX" becomes random.
    explicit ScratchDir(const char* pattern) : dir_(madeParent() + QLatin1String(pattern)) {}

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Writes `bytes` to the file at `relative`, making its folders; returns
    // the file's path.
    QString write(const QString& relative, const QByteArray& bytes) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return file;
    }
    // The file's bytes, or "<missing>" when it cannot be read.
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

  private:
    static QString madeParent() {
        const QString parent = QString::fromUtf8(kalderTestScratch);
        QDir().mkpath(parent);
        return parent + QLatin1Char('/');
    }

    QTemporaryDir dir_;
};
