// Choosing an airport file to load.
#include <QApplication>
#include <QFileDialog>

#include "airport/airport.h"

namespace {

// The platform's file-open dialog. Qt aborts when a dialog is asked for
// without a QApplication, so without one the choice is a cancel.
QString platformChoice(const QString& caption, const QString& folder, const QString& filter) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QString();
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

}  // namespace

bool Airport::openDialog(const QString& folder, const FileChooser& choose) {
    const QString caption = QStringLiteral("Open Airport file");
    const QString filter = QStringLiteral("Airport file (*.xml)");
    const QString path =
        choose ? choose(caption, folder, filter) : platformChoice(caption, folder, filter);
    if (path.isEmpty())
        return false;
    // Not cleared first: the load clears once the file proves usable, so a
    // file that is not one keeps the document.
    return load(path);
}
