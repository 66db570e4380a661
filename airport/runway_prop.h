// Runway markings: the parameters of a runway's painted centre line, side
// ("ruler") lines and marker groups, their "RunwayProp" element, and the
// generators that turn them into marking splines. Everything is in
// runway-local metres: x along the runway from the first threshold, y to the
// left, z up.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "geometry/math/custom_flag.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class Shape;

// One marker group: `Count` marks on each side of the centre line near the
// first end, and as many near the far end.
class LandBrake : public CustomFlag {
  public:
    QString Name;           // group name, the stem of its marks' spline names
    double Width = 0.0;     // mark extent across the runway (y)
    double Length = 0.0;    // mark extent along the runway (x)
    int Count = 0;          // marks per side and end
    double Offset = 0.0;    // x of the near marks' centres; the sort key
    double cOffset = 0.0;   // "C-Offset": the innermost mark centre's distance from the centre line
    double Distance = 0.0;  // clear gap between neighbouring marks across the runway
    double flip_offset = 0.0;  // added to Offset for the far marks, measured from the far end

    // A group with flags 0.
    LandBrake(double width, double length, int count, double offset, double cOffset,
              double distance, double flipOffset, const QString& name);
    // Flags 0 and an empty name, then readXml.
    explicit LandBrake(const QDomElement& element);

    // Reads a "LandBrake" element: the name kept whole ("marker" when empty),
    // missing or unreadable numbers as 0, "flags" ORed in.
    void readXml(const QDomElement& element);
    // Appends a "LandBrake" element with every field, flags included.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
};

// The most group marks the generators build for one runway, its groups
// taken together (each group has 4·Count marks: near and far, left and
// right). A runway carries a few dozen: threshold bars, touchdown-zone and
// aiming-point marks; the bound leaves a hundred times that, and keeps a
// broken or hostile document (a 1 KB file can ask for a million marks) to a
// strip of a few megabytes.
constexpr int kMaxRunwayGroupMarks = 4000;

// The marking parameters of one runway. `used` and `center_line` are kept and
// written; the generators do not consult them.
class RunwayProp {
  public:
    bool used;
    bool center_line;
    double rulerWidth;          // width of each side line
    double rulerOffset;         // the side lines stop this far from each runway end
    double rulerCOffset;        // inward shift of the side lines from the runway edge
    double centerLineWidth;     // width of a dash
    double centerLineOffset;    // x of the first dash centre; kept free at each end
    double centerLineDistance;  // nominal gap between dashes
    double centerLineLength;    // nominal dash length
    // Marker groups; addLandBrake keeps them by ascending Offset, the reader
    // in file order.
    std::vector<LandBrake> landBrakes;

    // The defaults of setDefaults and no groups.
    RunwayProp();

    // used and center_line true; ruler width 0.9, offset 90, C-Offset 0;
    // centre line width 0.9, offset 69, distance 20, length 30. The groups
    // stay.
    void setDefaults();
    // Appends a copy, then sortLandBrakes.
    void addLandBrake(const LandBrake& group);
    // Removes the first group named `name`, if any.
    void removeLandBrake(const QString& name);
    // Index of the first group named `name`, or -1.
    int indexOfLandBrake(const QString& name) const;
    // Orders the groups by ascending Offset (stable, NaN last).
    void sortLandBrakes();
    // For each group, whether the generators build its marks: in list
    // order, a group with Count of 1 or more is built when its 4·Count marks
    // fit, with those of the groups built before it, within
    // kMaxRunwayGroupMarks; a group that does not fit is left out whole, and
    // the groups after it are still tried.
    std::vector<bool> groupsBuilt() const;
    // The groups with marks that are left out for the bound, each as its
    // name and its mark count ("tz: 40000 marks"); the groups stay in
    // `landBrakes` and are written as they are.
    QStringList groupsLeftOut() const;

    // Reads a "RunwayProp" element; nothing for a null element. The flags and
    // the ruler and centre-line values are read as found, missing ones as 0
    // (false). The groups are replaced only when a "LandBrakes" child (or, in
    // older files, "Markers") exists, and then from its element children in
    // file order.
    void readXml(const QDomElement& element);
    // Appends "RunwayProp" with its "Ruler" and "CenterLine" children, and
    // "LandBrakes" when there are groups.
    void writeXml(QDomDocument& document, QDomNode& runway) const;

    // Appends the markings of a runway of `length` by `width` to `strip`, named
    // "Runway_strip" (it is not emptied first): closed white filled rectangles
    // of thickness 0, each placed by its Transform's translation. In order:
    // the centre-line dashes "center_line_<i>", then for the left side (y > 0,
    // letter L) and the right side (R) the side line "ruler_line_<letter>"
    // and each group's marks, near "<Name>_0_<letter><j>" and far
    // "<Name>_1_<letter><j>" alternating.
    //
    // The dashes: as many whole dashes and gaps as fit the length less twice
    // the offset, stretched by one factor to fill it exactly. No dash when
    // that count is below 1, above 10 000 or not a number, or when the
    // stretched pattern would have no length; a group with Count below 1
    // adds no marks, and one that groupsBuilt() leaves out adds none either.
    void buildMarkings(Shape& strip, double length, double width) const;
    // The same marks (names, positions, order, colours) as open lines of two
    // corner knots along the mark's x axis through its centre, appended
    // without merging and without a length cache, to `shape` named
    // "Runway_central_strip".
    void buildCentralMarkings(Shape& shape, double length, double width) const;
};
