// The light-types file "lights": one block per light type, written from the
// document's table and read back into it.
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

#include "airport/airport.h"

namespace {

// %g in the C locale: 1 for 1.0, 0.5 for 0.5.
QString number(double value) {
    return QString::number(value, 'g', 6);
}

void writeColour(QTextStream& out, const char* key, const QColor& colour) {
    out << QLatin1String(key) << QLatin1String(" = ") << number(colour.redF()) << ' '
        << number(colour.greenF()) << ' ' << number(colour.blueF()) << '\n';
}

void writeSwitch(QTextStream& out, const char* key, const char* value) {
    out << QLatin1String(key) << QLatin1String(" = ") << QLatin1String(value) << '\n';
}

void writeNumber(QTextStream& out, const char* key, double value) {
    out << QLatin1String(key) << QLatin1String(" = ") << number(value) << '\n';
}

}  // namespace

void LightType::writeText(QTextStream& out) const {
    out << name << QLatin1String(" {\n");
    writeColour(out, "front", front);
    writeColour(out, "back", back);
    writeColour(out, "round", round);
    writeNumber(out, "angle", angle);
    if (runway)
        writeSwitch(out, "runway", "yes");
    if (ill_dist > 0.0)
        writeNumber(out, "ill_dist", ill_dist);
    if (ill_base > 0.0)
        writeNumber(out, "ill_base", ill_base);
    if (spot)
        writeSwitch(out, "spot", "yes");
    if (flare) {
        writeSwitch(out, "flare", "yes");
        writeNumber(out, "flare_size", flare_size);
    }
    if (taxiway)
        writeSwitch(out, "taxiway", "yes");
    if (group >= 0)
        out << QLatin1String("group = ") << QString::number(group) << '\n';
    if (rotation)
        writeSwitch(out, "rotation", "yes");
    if (!nightonly)
        writeSwitch(out, "nightonly", "no");
    if (blink)
        out << QLatin1String("blink = yes ") << number(blink_period) << '\n';
    out << QLatin1String("\t}\n");
}

bool Airport::saveLightTypes(const QString& path) const {
    if (lightTypes.empty())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (const auto& entry : lightTypes)
        entry.second->writeText(out);
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

namespace {

// A value that does not read as a finite number is 0 ("0,5" included).
double numberOf(const QString& token) {
    bool ok = false;
    const double value = token.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Within [0, 1]: QColor makes an invalid colour of anything outside.
double fractionOf(const QString& token) {
    return std::clamp(numberOf(token), 0.0, 1.0);
}

// Tested in this order, each anywhere in the line: "flare_size" before
// "flare", which it contains.
const char* const kKeys[] = {"front",    "back",       "round",     "angle",   "ill_dist",
                             "ill_base", "flare_size", "runway",    "taxiway", "spot",
                             "flare",    "rotation",   "nightonly", "blink",   "group"};

struct ColourKey {
    const char* key;
    QColor LightType::*field;
};
const ColourKey kColourKeys[] = {
    {"front", &LightType::front}, {"back", &LightType::back}, {"round", &LightType::round}};

struct NumberKey {
    const char* key;
    double LightType::*field;
};
const NumberKey kNumberKeys[] = {{"angle", &LightType::angle},
                                 {"ill_dist", &LightType::ill_dist},
                                 {"ill_base", &LightType::ill_base},
                                 {"flare_size", &LightType::flare_size}};

struct SwitchKey {
    const char* key;
    bool LightType::*field;
};
const SwitchKey kSwitchKeys[] = {
    {"runway", &LightType::runway},     {"taxiway", &LightType::taxiway},
    {"spot", &LightType::spot},         {"flare", &LightType::flare},
    {"rotation", &LightType::rotation}, {"nightonly", &LightType::nightonly}};

// Reads one line of a block into `type`: tokens are the line's words, token 0
// the key, token 1 the "=". A line without a key, or too short for its key,
// leaves the type as it was.
void readKeyLine(const QString& line, LightType& type) {
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&line](const char* k) {
        return line.contains(QLatin1String(k));
    });
    if (key == std::end(kKeys))
        return;
    const QLatin1String name(*key);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = line.split(blanks, Qt::SkipEmptyParts);
    for (const ColourKey& colour : kColourKeys) {
        if (name == QLatin1String(colour.key)) {
            if (tokens.size() >= 5) {
                (type.*colour.field)
                    .setRgbF(fractionOf(tokens[2]), fractionOf(tokens[3]), fractionOf(tokens[4]));
            }
            return;
        }
    }
    if (tokens.size() < 3)
        return;
    const QString& value = tokens[2];
    for (const NumberKey& number : kNumberKeys) {
        if (name == QLatin1String(number.key))
            type.*number.field = numberOf(value);
    }
    for (const SwitchKey& on : kSwitchKeys) {
        if (name == QLatin1String(on.key))
            type.*on.field = value == QLatin1String("yes");
    }
    if (name == QLatin1String("blink")) {
        type.blink = value == QLatin1String("yes");
        if (tokens.size() > 3)
            type.blink_period = numberOf(tokens[3]);
    } else if (name == QLatin1String("group")) {
        type.group = value.toInt();  // 0 when it does not read
    }
}

// The blocks of the file's text, in file order; those named "no_name" or
// nothing are left out. A block runs from a line holding "{" (its name the
// text before the last "{") to the next line holding "}", which is not read
// for a key, or to the end.
std::vector<LightType> lightTypeBlocks(const QString& text) {
    std::vector<LightType> blocks;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    for (int i = 0; i < lines.size(); ++i) {
        const int brace = lines[i].lastIndexOf(QLatin1Char('{'));
        if (brace < 0)
            continue;
        LightType block(lines[i].left(brace).trimmed());
        for (++i; i < lines.size() && !lines[i].contains(QLatin1Char('}')); ++i)
            readKeyLine(lines[i], block);
        if (!block.name.isEmpty() && block.name != QLatin1String("no_name"))
            blocks.push_back(block);
    }
    return blocks;
}

// UTF-8, or Windows-1251 (the code page older files were written in) when
// the bytes are not valid UTF-8.
QString decodedText(const QByteArray& bytes) {
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    const QTextCodec* codePage = QTextCodec::codecForName("Windows-1251");
    return codePage ? codePage->toUnicode(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

void Airport::loadLightTypes(const QString& path) {
    // The old entries stay alive until every light and type node has been
    // re-pointed to the new table.
    std::map<QString, std::unique_ptr<LightType>> old;
    old.swap(lightTypes);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const LightType& block : lightTypeBlocks(decodedText(file.readAll())))
            lightTypeNamed(block.name) = block;
    }
    bindLightTypes();
}
