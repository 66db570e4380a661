/*
 * Builds an ellipsoid from a table line or from an axis and an eccentricity, and can reduce it to
 * a sphere. A lookup compares the first token of each line and hands the matching line to the
 * reader, which takes the tokens off one by one. Whatever changes a or es must end in
 * deriveAxes(), or b and ep2 would still belong to the old values.
 */
#include "geodesy/ellipsoid/ellipsoid.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "geodesy/text/c_number.h"

namespace GeoMath {

namespace {

constexpr const char* kNotSpecified = "NOT SPECIFIED";
constexpr const char* kFallbackIdentifier = "WGS84";

// Splits the next blank-separated token off the front of `rest`.
std::string_view nextToken(std::string_view& rest) {
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    size_t end = rest.find_first_of(" \t", start);
    if (end == std::string_view::npos)
        end = rest.size();
    const std::string_view token = rest.substr(start, end - start);
    // The blank after the token stays in `rest`; the next call skips it, and a name taken from
    // `rest` begins with it.
    rest.remove_prefix(end);
    return token;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr() shortens the count to what is there, so a text shorter than the prefix compares
    // unequal instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool isUsableLength(double value) {
    return value > 0.0 && value != HUGE_VAL;
}

// e² from a shape token; HUGE_VAL for a token without a known key or with an
// unusable inverse flattening.
double eccentricitySquared(std::string_view token, double a) {
    if (startsWith(token, "es="))
        return readCNumber(token.substr(3));
    if (startsWith(token, "e=")) {
        const double e = readCNumber(token.substr(2));
        return e * e;
    }
    if (startsWith(token, "rf=")) {
        const double rf = readCNumber(token.substr(3));
        // Rejects zero before the division below.
        if (!isUsableLength(rf))
            return HUGE_VAL;
        // This is (2 - f) f with f = 1 / rf: rf = 300 gives about 0.0066556.
        return (2.0 - 1.0 / rf) * (1.0 / rf);
    }
    if (startsWith(token, "f=")) {
        const double f = readCNumber(token.substr(2));
        return (2.0 - f) * f;
    }
    if (startsWith(token, "b=")) {
        const double b = readCNumber(token.substr(2));
        // With a = 10 and b = 8 this is 1 - 0.64 = 0.36. A b longer than a gives a negative
        // result, which isValid() refuses.
        return 1.0 - b * b / (a * a);
    }
    return HUGE_VAL;
}

}  // namespace

CEllipsoid::CEllipsoid(const std::string& identifier) {
    // A failed search leaves a and es at HUGE_VAL, so the second search has to fill the record.
    if (!find(identifier))
        find(kFallbackIdentifier);
}

CEllipsoid::CEllipsoid(double a, double es, const std::string& name)
    : m_a(a), m_es(es), m_name(name) {
    if (!isValid()) {
        setInvalid();
    } else {
        deriveAxes();
    }
}

bool CEllipsoid::find(const std::string& identifier) {
    for (const char* line : ellipsoidDefinitions) {
        std::string_view rest(line);
        if (nextToken(rest) == identifier)
            return readDefinition(line);
    }
    m_a = m_es = HUGE_VAL;
    deriveAxes();
    return false;
}

bool CEllipsoid::readDefinition(const std::string& line) {
    std::string_view rest(line);
    nextToken(rest);
    // Cleared first so that a line without "a=" ends as invalid instead of keeping the axis of an
    // earlier definition.
    m_a = m_es = HUGE_VAL;
    const std::string_view axis = nextToken(rest);
    if (startsWith(axis, "a=")) {
        m_a = readCNumber(axis.substr(2));
        if (!isUsableLength(m_a)) {
            setInvalid();
            return false;
        }
    }
    // Must follow the axis, both for the token order and because the "b=" form divides by a².
    m_es = eccentricitySquared(nextToken(rest), m_a);
    // The name keeps the blank that separates it from the shape token.
    m_name = std::string(rest);
    if (!isValid()) {
        setInvalid();
        return false;
    }
    deriveAxes();
    return true;
}

double CEllipsoid::flattening() const {
    return (m_a - m_b) / m_a;
}

bool CEllipsoid::isValid() const {
    // NaN fails every comparison, so a NaN axis or eccentricity is invalid without a test of its
    // own.
    return m_a > 0.0 && m_a != HUGE_VAL && m_es >= 0.0 && m_es < 1.0;
}

void CEllipsoid::toSphere(int kind) {
    if (m_es == 0.0 || !isValid())
        return;
    // Taken before the switch because the cases overwrite m_a, and the last three need the
    // original pair.
    const double b = m_a * std::sqrt(1.0 - m_es);
    switch (kind) {
        case 1:  // equal surface area
            // A power series in es up to its third power; for es = 0.0067 the factor is about
            // 0.99888.
            m_a *= 1.0 - m_es * (0.16666666666666666 +
                                 m_es * (0.04722222222222222 + m_es * 0.022156084656084655));
            break;
        case 2:  // equal volume
            // The series of the sixth root of 1 - es, since the radius of equal volume is the cube
            // root of a²b.
            m_a *= 1.0 - m_es * (0.16666666666666666 +
                                 m_es * (0.06944444444444445 + m_es * 0.04243827160493827));
            break;
        case 3:
            // For a = 4 and b = 1 the three means are 2.5 here, then 2 and 1.6.
            m_a = (m_a + b) / 2.0;
            break;
        case 4:
            m_a = std::sqrt(m_a * b);
            break;
        case 5:
            m_a = 2.0 * m_a * b / (m_a + b);
            break;
        default:
            break;
    }
    // Has to be zero before deriveAxes(), which then makes b equal to the new a and ep2 zero.
    m_es = 0.0;
    m_name = "Sphere (from " + m_name + ")";
    deriveAxes();
}

void CEllipsoid::deriveAxes() {
    if (!isValid()) {
        // Without the square root of a negative number, which would leave a
        // domain error in errno for the projection code to misread.
        m_b = m_ep2 = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    m_b = m_a * std::sqrt(1.0 - m_es);
    // Equals es / (1 - es): a = 5 and b = 4 give 9 / 16 = 0.5625.
    m_ep2 = (m_a * m_a - m_b * m_b) / (m_b * m_b);
}

void CEllipsoid::setInvalid() {
    m_a = m_es = HUGE_VAL;
    m_name = kNotSpecified;
    deriveAxes();
}

std::ostream& operator<<(std::ostream& out, const CEllipsoid& ellipsoid) {
    const CLocaleScope cLocale(out);
    return out << "a=" << ellipsoid.a() << " es=" << ellipsoid.es() << " " << ellipsoid.name();
}

}  // namespace GeoMath
