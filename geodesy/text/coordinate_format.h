// Latitudes, longitudes and geographic points as text: radians, decimal degrees,
// degrees and decimal minutes, or degrees, minutes and decimal seconds, with
// configurable unit marks, hemisphere letters, padding and order; and back.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "geodesy/coordinates/geo_point.h"

namespace GeoMath {

// Texts are 8-bit; the default degree mark is the Latin-1 degree sign 0xB0.
// Numbers are written and read in the C locale whatever the process locale is.
class CCoordinateFormat {
  public:
    // Low two bits of the flags: the mode.
    enum Mode { MODE_RADIANS = 0, MODE_DEGREES = 1, MODE_DM = 2, MODE_DMS = 3 };
    enum Flag {
        MODE_MASK = 3,
        FLAG_LETTER_AFTER = 4,    // hemisphere letter after the value, else before
        FLAG_LATITUDE_FIRST = 8,  // point texts start with the latitude
        FLAG_NO_POINT = 0x10,     // with FLAG_PADDED: the first "." is dropped
        FLAG_PADDED = 0x20,       // degrees, minutes, seconds zero-padded
        FLAG_NO_MARKS = 0x40,     // no unit marks, no blank between coordinates
    };

    // Mode degrees-minutes-seconds, letter after, latitude first, 2 decimals.
    CCoordinateFormat() = default;

    int flags() const { return m_flags; }
    int digits() const { return m_digits; }
    long long scale() const { return m_scale; }

    // Decimals written (at most 18); the scale becomes 10^digits. The mode forms
    // also switch the mode.
    void setPrecision(unsigned digits);
    void setPrecisionRadians(unsigned digits);
    void setPrecisionDegrees(unsigned digits);
    void setPrecisionDm(unsigned digits);
    void setPrecisionDms(unsigned digits);

    void setPadding(bool padded);
    void keepDecimalPoint();  // clears FLAG_NO_POINT
    void setCompact();        // sets FLAG_NO_POINT and FLAG_PADDED
    void showMarks();         // clears FLAG_NO_MARKS
    void hideMarks();         // sets FLAG_NO_MARKS and FLAG_PADDED
    void setLatitudeFirst(bool first);
    void setLetterAfter(bool after);

    // Stored without blanks; an empty mark becomes the default (0xB0, "'", '"').
    void setDegreeMark(const std::string& mark);
    void setMinuteMark(const std::string& mark);
    void setSecondMark(const std::string& mark);
    // All three stored exactly as given, empty or with blanks.
    void setMarks(const std::string& degree, const std::string& minute, const std::string& second);
    std::string degreeMark() const { return m_degreeMark; }
    std::string minuteMark() const { return m_minuteMark; }
    std::string secondMark() const { return m_secondMark; }

    // Each stored without blanks, an empty one replaced by its default ("N", "S",
    // "E", "W"); equal letters for the two sides of an axis restore that axis's
    // defaults.
    void setHemisphereLetters(const std::string& north, const std::string& south,
                              const std::string& east, const std::string& west);
    // Written for a point or coordinate that cannot be shown.
    void setInvalidText(const std::string& text);

    // The coordinate (radians) as text in the current mode. A value that is not
    // finite, or too large for whole degrees, gives the invalid text.
    std::string formatLatitude(double radians) const;
    std::string formatLongitude(double radians) const;
    // Both coordinates, in the configured order, or the invalid text when
    // |latitude| > π/2 + 1e-14 or |longitude| > 10.
    std::string formatPoint(const CGeoPoint& point) const;

    // Reads a coordinate after skipping blanks; radians, or HUGE_VAL when the
    // hemisphere letter is missing or does not match. Modes 1 to 3 read the same
    // text forms ("55°30'12.3"N", "55 30.2N", "55.5N", a latitude also "N55.5" or
    // "N 55 30.2");
    // a comma serves as the decimal point; signs are not read. Mode 0 reads a
    // number with the letter before or after it as the flags say.
    double parseLatitude(std::istream& in) const;
    double parseLatitude(const std::string& text) const;
    double parseLongitude(std::istream& in) const;
    double parseLongitude(const std::string& text) const;
    // Latitude and longitude in the configured order.
    CGeoPoint parsePoint(std::istream& in) const;
    CGeoPoint parsePoint(const std::string& text) const;
    // The fixed-column text "Nddmmssss" + "Edddmmssss" (seconds in hundredths, at
    // least 19 characters, letters in either case); (HUGE_VAL, HUGE_VAL) when the
    // text is short or a hemisphere letter is wrong, HUGE_VAL in a coordinate
    // whose parts are out of range.
    static CGeoPoint parseFixedText(const std::string& text);

  private:
    struct Axis;
    std::string formatCoordinate(double radians, const Axis& axis) const;
    double parseCoordinate(std::istream& in, const Axis& axis) const;
    double parseRadians(std::istream& in, const Axis& axis) const;
    void setMode(Mode mode);

    int m_flags = MODE_DMS | FLAG_LETTER_AFTER | FLAG_LATITUDE_FIRST;
    int m_digits = 2;
    long long m_scale = 100;
    std::string m_degreeMark = "\xB0";
    std::string m_minuteMark = "'";
    std::string m_secondMark = "\"";
    std::string m_north = "N";
    std::string m_south = "S";
    std::string m_east = "E";
    std::string m_west = "W";
    std::string m_invalidText = "wrong coordinate";
};

// "(" latitude and longitude in degrees and minutes with six decimals ")", for
// example "(55 30.201000N 37 16.761000E)"; "(wrong coordinate)" out of range.
std::ostream& operator<<(std::ostream& out, const CGeoPoint& point);
// Reads that form back (any mode 1 to 3 text between two single characters);
// the point is stored only when the stream is still good afterwards.
std::istream& operator>>(std::istream& in, CGeoPoint& point);

}  // namespace GeoMath
