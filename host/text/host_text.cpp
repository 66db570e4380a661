/*
 * Converts between the build's script text, UTF-8 and QString. In the 16-bit build the UTF-8
 * conversions pass through QString, whereas in the 8-bit build they are plain copies with no check
 * of the encoding.
 */
#include "host/text/host_text.h"

#include <QString>

std::string toUtf8(TextView text) {
#if KALDER_TEXT_WIDTH == 16
    const QByteArray bytes =
        QString::fromUtf16(text.data(), static_cast<int>(text.size())).toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
#else
    return std::string(text);
#endif
}

Text fromUtf8(std::string_view utf8) {
#if KALDER_TEXT_WIDTH == 16
    return fromQString(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
#else
    return Text(utf8);
#endif
}

QString toQString(TextView text) {
#if KALDER_TEXT_WIDTH == 16
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
#else
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
#endif
}

Text fromQString(const QString& text) {
#if KALDER_TEXT_WIDTH == 16
    // QString holds UTF-16 already, so the units are copied unchanged; the explicit length keeps
    // embedded nulls.
    return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
#else
    const QByteArray bytes = text.toUtf8();
    return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
#endif
}
