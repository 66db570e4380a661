/*
 * Turns latitudes and longitudes in radians into text and back, as radians, decimal degrees,
 * degrees and minutes, or degrees, minutes and seconds. The setters store flags, decimals, marks
 * and letters that later calls use. Both axes share formatCoordinate and parseCoordinate, which
 * get an Axis holding what differs between them. The sign travels as the hemisphere letter:
 * formatting prints magnitudes, and parsing gives HUGE_VAL when it finds no letter. In a point,
 * the second coordinate is read from wherever the first one left the stream.
 */
#include "geodesy/text/coordinate_format.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/text/c_number.h"

namespace GeoMath {

namespace {

// Caps the scale in setPrecision at 10^18, which still fits a signed 64-bit integer.
constexpr unsigned kMaxDigits = 18;

// A single Latin-1 byte, not a UTF-8 sequence.
constexpr const char* kDegreeMark = "\xB0";
constexpr const char* kMinuteMark = "'";
constexpr const char* kSecondMark = "\"";

std::string removeBlanks(std::string text) {
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
        text.end());
    return text;
}

// Hemisphere letters must not end up empty: matchHemisphere would find an empty string in any text
// and report a match at the first character.
std::string withoutBlanksOr(const std::string& text, const char* fallback) {
    std::string stripped = removeBlanks(text);
    return stripped.empty() ? fallback : stripped;
}

// Takes the int that peek() returns, so the end-of-file value can be passed too, and does not
// depend on the locale.
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// Everything up to the next digit (left in the stream) or the end.
std::string readPrefix(std::istream& in) {
    std::string text;
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !isDigit(c); c = in.peek()) {
        text += static_cast<char>(in.get());
    }
    return text;
}

// Digits with at most one decimal point ("." or ","); no sign, no blanks. The
// first other character stays in the stream. No digits read as 0.
double readNumber(std::istream& in) {
    std::string text;
    bool seenPoint = false;
    for (int c = in.peek(); c != std::char_traits<char>::eof(); c = in.peek()) {
        if (isDigit(c)) {
            text += static_cast<char>(c);
        } else if ((c == '.' || c == ',') && !seenPoint) {
            seenPoint = true;
            // A comma is stored as a point because readCNumber reads in the C locale: "12,5"
            // becomes 12.5. A second point or comma ends the number.
            text += '.';
        } else {
            break;
        }
        in.get();
    }
    return readCNumber(text);
}

// Reads up to the next digit: +1 as soon as the text read holds `positive`, −1
// when it holds `negative`, 0 at a digit (left in the stream) or the end.
int matchHemisphere(std::istream& in, const std::string& positive, const std::string& negative) {
    std::string text;
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !isDigit(c); c = in.peek()) {
        text += static_cast<char>(in.get());
        // Searches the whole text gathered so far, so marks and blanks before the letter are
        // skipped and letters of several characters match once their last one arrives. The matched
        // letter is consumed.
        if (text.find(positive) != std::string::npos)
            return 1;
        if (text.find(negative) != std::string::npos)
            return -1;
    }
    return 0;
}

// Base 10 is explicit so that "08" gives 8 and is not taken as octal. A field without leading
// digits gives 0.
int leadingInt(const std::string& text, size_t position, size_t length) {
    return static_cast<int>(std::strtol(text.substr(position, length).c_str(), nullptr, 10));
}

// A string_view excludes the terminating zero, so a null character in the text never counts as a
// match.
bool isOneOf(char c, const char* letters) {
    return std::string_view(letters).find(c) != std::string_view::npos;
}

}  // namespace

// What differs between latitude and longitude. The letters are references to the format's own
// strings, so an Axis is meant to live only for the call it is built for. The limits and the width
// serve formatting; isLatitude serves parsing.
struct CCoordinateFormat::Axis {
    const std::string& positive;
    const std::string& negative;
    double limitDegrees;
    double limitRadians;
    int degreeWidth;
    bool isLatitude;
};

void CCoordinateFormat::setPrecision(unsigned digits) {
    // m_scale is kept at 10 to the power m_digits, for example 1000 for 3. Formatting rounds with
    // the scale and prints with the digit count, so the two must change together.
    m_digits = static_cast<int>(std::min(digits, kMaxDigits));
    m_scale = 1;
    for (int i = 0; i < m_digits; ++i)
        m_scale *= 10;
}

void CCoordinateFormat::setMode(Mode mode) {
    m_flags = (m_flags & ~MODE_MASK) | mode;
}

void CCoordinateFormat::setPrecisionRadians(unsigned digits) {
    setPrecision(digits);
    setMode(MODE_RADIANS);
}

void CCoordinateFormat::setPrecisionDegrees(unsigned digits) {
    setPrecision(digits);
    setMode(MODE_DEGREES);
}

void CCoordinateFormat::setPrecisionDm(unsigned digits) {
    setPrecision(digits);
    setMode(MODE_DM);
}

void CCoordinateFormat::setPrecisionDms(unsigned digits) {
    setPrecision(digits);
    setMode(MODE_DMS);
}

void CCoordinateFormat::setPadding(bool padded) {
    m_flags = padded ? (m_flags | FLAG_PADDED) : (m_flags & ~FLAG_PADDED);
}

void CCoordinateFormat::keepDecimalPoint() {
    m_flags &= ~FLAG_NO_POINT;
}
// Padding comes along because, without the point, only fixed widths tell where the decimals start.
// formatCoordinate drops the point only while both flags are set, so turning padding off later
// brings it back.
void CCoordinateFormat::setCompact() {
    m_flags |= FLAG_NO_POINT | FLAG_PADDED;
}
void CCoordinateFormat::showMarks() {
    m_flags &= ~FLAG_NO_MARKS;
}
// Without marks, 5 degrees 7 minutes would run together as "57"; padding makes it "0507" for a
// latitude.
void CCoordinateFormat::hideMarks() {
    m_flags |= FLAG_NO_MARKS | FLAG_PADDED;
}

void CCoordinateFormat::setLatitudeFirst(bool first) {
    m_flags = first ? (m_flags | FLAG_LATITUDE_FIRST) : (m_flags & ~FLAG_LATITUDE_FIRST);
}

void CCoordinateFormat::setLetterAfter(bool after) {
    m_flags = after ? (m_flags | FLAG_LETTER_AFTER) : (m_flags & ~FLAG_LETTER_AFTER);
}

void CCoordinateFormat::setDegreeMark(const std::string& mark) {
    m_degreeMark = withoutBlanksOr(mark, kDegreeMark);
}

void CCoordinateFormat::setMinuteMark(const std::string& mark) {
    m_minuteMark = withoutBlanksOr(mark, kMinuteMark);
}

void CCoordinateFormat::setSecondMark(const std::string& mark) {
    m_secondMark = withoutBlanksOr(mark, kSecondMark);
}

// Unlike the single setters, this stores the marks as given, so blank or empty ones are possible;
// the output operator relies on that.
void CCoordinateFormat::setMarks(const std::string& degree, const std::string& minute,
                                 const std::string& second) {
    m_degreeMark = degree;
    m_minuteMark = minute;
    m_secondMark = second;
}

void CCoordinateFormat::setHemisphereLetters(const std::string& north, const std::string& south,
                                             const std::string& east, const std::string& west) {
    m_north = withoutBlanksOr(north, "N");
    m_south = withoutBlanksOr(south, "S");
    m_east = withoutBlanksOr(east, "E");
    m_west = withoutBlanksOr(west, "W");
    // Equal letters could not tell the hemispheres apart when reading.
    if (m_north == m_south) {
        // Both letters are reset, since replacing one alone could leave the pair equal, as when
        // both were "N".
        m_north = "N";
        m_south = "S";
    }
    if (m_east == m_west) {
        m_east = "E";
        m_west = "W";
    }
}

void CCoordinateFormat::setInvalidText(const std::string& text) {
    m_invalidText = text;
}

std::string CCoordinateFormat::formatLatitude(double radians) const {
    return formatCoordinate(radians, {m_north, m_south, 90.0, kHalfPi, 2, true});
}

std::string CCoordinateFormat::formatLongitude(double radians) const {
    return formatCoordinate(radians, {m_east, m_west, 180.0, kPi, 3, false});
}

std::string CCoordinateFormat::formatCoordinate(double x, const Axis& axis) const {
    const double v = std::fabs(x * Angle::kDegreesPerRadian);
    // The negated comparison also rejects NaN. This must come before the casts of v to int below,
    // which are undefined for values outside the range of int.
    if (!std::isfinite(x) || !(v < kLargestWholeDegrees))
        return m_invalidText;

    const bool padded = (m_flags & FLAG_PADDED) != 0;
    const bool marks = (m_flags & FLAG_NO_MARKS) == 0;
    const bool letterAfter = (m_flags & FLAG_LETTER_AFTER) != 0;
    const double scale = static_cast<double>(m_scale);
    // The letter follows the unrounded value, and both 0 and -0.0 get the positive one.
    const std::string& letter = x < 0.0 ? axis.negative : axis.positive;

    std::ostringstream out;
    // The classic locale guarantees "." as the decimal point, which the point removal at the end
    // looks for, and no digit grouping.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(m_digits) << std::setfill('0');
    if (!letterAfter)
        out << letter;
    const int degreeWidth = padded ? axis.degreeWidth : 0;

    switch (m_flags & MODE_MASK) {
        case MODE_RADIANS: {
            double r = std::floor(scale * x + 0.5) / scale;
            if (r > axis.limitRadians)
                r = axis.limitRadians;
            out << std::fabs(r);
            break;
        }
        case MODE_DEGREES: {
            double r = std::floor(scale * x * Angle::kDegreesPerRadian + 0.5) / scale;
            if (r >= axis.limitDegrees)
                r = axis.limitDegrees;
            r = std::fabs(r);
            // Zeros are added by hand because setw would count the decimals as well: a longitude
            // of 5.25 becomes "005.25". The tests use the rounded value, so 9.996 with two
            // decimals prints as 10.00 and gets one zero, not two.
            if (padded) {
                if (axis.degreeWidth == 3 && r < 100.0)
                    out << '0';
                if (r < 10.0)
                    out << '0';
            }
            out << r;
            if (marks)
                out << m_degreeMark;
            break;
        }
        case MODE_DM: {
            int degrees = static_cast<int>(v);
            double minutes = (v - degrees) * 60.0;
            if (minutes >= 60.0) {
                minutes = 0.0;
                ++degrees;
            }
            // Rounding can reach a full 60, so the carry has to be checked after it. With two
            // decimals, 12.99995 degrees has 59.997 minutes, which round to 60.00 and become 13
            // degrees 0.00 minutes.
            minutes = std::floor(scale * minutes + 0.5) / scale;
            if (minutes >= 60.0) {
                minutes = 0.0;
                ++degrees;
            }
            out << std::setw(degreeWidth) << degrees;
            if (marks)
                out << m_degreeMark;
            if (padded && minutes < 10.0)
                out << '0';
            out << minutes;
            if (marks)
                out << m_minuteMark;
            break;
        }
        case MODE_DMS: {
            int degrees = static_cast<int>(v);
            const double rawMinutes = (v - degrees) * 60.0;
            int minutes = static_cast<int>(rawMinutes);
            double seconds = (rawMinutes - minutes) * 60.0;
            if (static_cast<int>(seconds) >= 60) {
                seconds = 0.0;
                ++minutes;
            }
            if (minutes >= 60) {
                minutes = 0;
                ++degrees;
            }
            // The carry runs from seconds to minutes to degrees, in that order. With no decimals,
            // 10.99999 degrees splits into 10, 59 and 59.964; the seconds round to 60, the minutes
            // then reach 60, and the result is 11 degrees 0 minutes 0 seconds.
            seconds = std::floor(scale * seconds + 0.5) / scale;
            if (seconds >= 60.0) {
                seconds = 0.0;
                ++minutes;
            }
            if (minutes >= 60) {
                minutes = 0;
                ++degrees;
            }
            out << std::setw(degreeWidth) << degrees;
            if (marks)
                out << m_degreeMark;
            // setw holds for one output only, so it is set again here; a width of 0 adds nothing.
            // The fill character was set to "0" above.
            out << std::setw(padded ? 2 : 0) << minutes;
            if (marks)
                out << m_minuteMark;
            if (padded && seconds < 10.0)
                out << '0';
            out << seconds;
            if (marks)
                out << m_secondMark;
            break;
        }
    }
    if (letterAfter)
        out << letter;

    std::string text = out.str();
    // With hidden marks and three decimals, a latitude of 55 degrees 30.5 minutes becomes
    // "5530500" plus its letter. With no decimals there is no point to find.
    if ((m_flags & FLAG_PADDED) && (m_flags & FLAG_NO_POINT)) {
        const size_t point = text.find('.');
        if (point != std::string::npos)
            text.erase(point, 1);
    }
    return text;
}

std::string CCoordinateFormat::formatPoint(const CGeoPoint& point) const {
    // Written as negated comparisons so that NaN fails too. One bad coordinate replaces the whole
    // point by a single invalid text.
    if (!(std::fabs(point.latitude()) <= kValidLatitude) ||
        !(std::fabs(point.longitude()) <= kValidLongitude)) {
        return m_invalidText;
    }
    const std::string latitude = formatLatitude(point.latitude());
    const std::string longitude = formatLongitude(point.longitude());
    const char* separator = (m_flags & FLAG_NO_MARKS) ? "" : " ";
    return (m_flags & FLAG_LATITUDE_FIRST) ? latitude + separator + longitude
                                           : longitude + separator + latitude;
}

double CCoordinateFormat::parseLatitude(std::istream& in) const {
    return parseCoordinate(in, {m_north, m_south, 90.0, kHalfPi, 2, true});
}

double CCoordinateFormat::parseLongitude(std::istream& in) const {
    return parseCoordinate(in, {m_east, m_west, 180.0, kPi, 3, false});
}

double CCoordinateFormat::parseLatitude(const std::string& text) const {
    std::istringstream in(text);
    return parseLatitude(in);
}

double CCoordinateFormat::parseLongitude(const std::string& text) const {
    std::istringstream in(text);
    return parseLongitude(in);
}

double CCoordinateFormat::parseCoordinate(std::istream& in, const Axis& axis) const {
    in >> std::ws;
    if ((m_flags & MODE_MASK) == MODE_RADIANS)
        return parseRadians(in, axis);

    // Only a latitude may carry its letter before the number.
    const int before = axis.isLatitude ? matchHemisphere(in, axis.positive, axis.negative) : 0;
    // "N 55 30.5": the blank after a leading letter does not end the degrees.
    if (before != 0)
        in >> std::ws;
    const double degrees = readNumber(in);
    double minutes = 0.0;
    double seconds = 0.0;
    int after = matchHemisphere(in, axis.positive, axis.negative);
    if (after == 0) {
        minutes = readNumber(in);
        after = matchHemisphere(in, axis.positive, axis.negative);
        if (after == 0) {
            seconds = readNumber(in);
            after = matchHemisphere(in, axis.positive, axis.negative);
            // Without a letter on either side the sign is unknown, so there is no result. A
            // latitude with a leading letter may end here, its absent seconds read as 0.
            if (after == 0 && before == 0)
                return HUGE_VAL;
        }
    }
    // A leading letter takes precedence. The sign is 1 or -1 here, as the case without a letter
    // has already returned.
    const int sign = before != 0 ? before : after;
    return (minutes / 60.0 + degrees + seconds / 3600.0) * sign * kStoredDegToRad;
}

double CCoordinateFormat::parseRadians(std::istream& in, const Axis& axis) const {
    std::string letter;
    double r = 0.0;
    // Here the flag decides which side the letter is read from, whereas the other modes look for
    // it themselves.
    if (m_flags & FLAG_LETTER_AFTER) {
        r = readNumber(in);
        letter = readPrefix(in);
    } else {
        letter = readPrefix(in);
        r = readNumber(in);
    }
    // The blank that separates the coordinates of a point is not part of the letter.
    letter = removeBlanks(letter);
    // A read that starts when the end was already met sets the fail bit. With leading letters, "E"
    // alone therefore gives HUGE_VAL and not longitude 0.
    if (!axis.isLatitude && in.fail())
        return HUGE_VAL;
    // The text must equal the letter exactly; other characters around it, blanks aside, make the
    // coordinate invalid.
    if (letter == axis.negative)
        return -r;
    if (letter == axis.positive)
        return r;
    return HUGE_VAL;
}

CGeoPoint CCoordinateFormat::parsePoint(std::istream& in) const {
    if (m_flags & FLAG_LATITUDE_FIRST) {
        // The first coordinate is read in a statement of its own, because the order in which
        // function arguments are evaluated is not fixed and both reads advance the same stream.
        const double latitude = parseLatitude(in);
        return CGeoPoint(latitude, parseLongitude(in));
    }
    const double longitude = parseLongitude(in);
    return CGeoPoint(parseLatitude(in), longitude);
}

CGeoPoint CCoordinateFormat::parsePoint(const std::string& text) const {
    std::istringstream in(text);
    return parsePoint(in);
}

// Reads fixed columns: a letter, two digits of degrees, two of minutes and four of hundredths,
// then the same with three digits of degrees. "N55303012E012453050" passes 1, 55, 30, 30.12 and 1,
// 12, 45, 30.5. Text after the 19th character is ignored; shorter text or another letter gives a
// default point.
CGeoPoint CCoordinateFormat::parseFixedText(const std::string& text) {
    if (text.size() < 19 || !isOneOf(text[0], "NnSs") || !isOneOf(text[9], "EeWw")) {
        return CGeoPoint();
    }
    CGeoPoint point;
    point.setLatitude(isOneOf(text[0], "Nn") ? 1 : -1, leadingInt(text, 1, 2),
                      leadingInt(text, 3, 2), leadingInt(text, 5, 4) / 100.0);
    point.setLongitude(isOneOf(text[9], "Ee") ? 1 : -1, leadingInt(text, 10, 3),
                       leadingInt(text, 13, 2), leadingInt(text, 15, 4) / 100.0);
    return point;
}

std::ostream& operator<<(std::ostream& out, const CGeoPoint& point) {
    CCoordinateFormat format;
    format.setPrecisionDm(6);
    // The blank degree mark separates the numbers, so 55.5 degrees prints as "55 30.000000" with
    // its letter.
    format.setMarks(" ", "", "");
    return out << "(" << format.formatPoint(point) << ")";
}

std::istream& operator>>(std::istream& in, CGeoPoint& point) {
    CCoordinateFormat format;
    // Parsing takes only the mode from this call; the number of decimals has no effect on reading.
    format.setPrecisionDm(15);
    char open = 0;
    char close = 0;
    in >> open;
    const CGeoPoint read = format.parsePoint(in);
    in >> close;
    // The caller's point changes only if everything up to the closing character was read;
    // otherwise it keeps its old value and the stream state tells of the failure.
    if (in.good())
        point = read;
    return in;
}

}  // namespace GeoMath
