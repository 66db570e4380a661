/*
 * Keeps marked points on a spline in step with its curve. Points made from a spline, XML, a picked
 * position or a port pass through addPoint, which sets the owner, takes the frame from the curve
 * and sorts by Param; the copy constructor repeats those steps itself. The searches for a next or
 * previous point rely on that order. Because frames come from the curve, knots must exist before
 * points are added, and placePoints must run again after the curve changes.
 */
#include "airport/track.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>

#include "geometry/formats/xml_number.h"

namespace {
// How far past an open end a position may lie and still count as on it.
constexpr double kEndReach = 0.001;
}  // namespace

bool trackPointLess(const TrackPoint& a, const TrackPoint& b) {
    return a.Param < b.Param;
}

Track::Track(const Spline& spline) : Spline(spline) {
    thickness = -3.0;
    line_color = QColor(0, 255, 0, 255);
    // The start gets its frame at once, like every other point.
    addPoint(std::make_unique<TrackPoint>(QStringLiteral("Start"), this, 0.0, -7.0,
                                          QColor(Qt::green), TrackFlag::Start));
    const int n = count();
    for (int i = 1; i < n - 2; ++i) {
        const Point3d k = knotPoint(i);
        const double p = knot(i).parameter;
        const auto curveAt = [this](double t) {
            int from = -1, to = -1;
            const double u = localParameter(t, from, to);
            return segmentBetween(from, to).pointAt(u);
        };
        const Point3d a = curveAt(p + 0.01);
        const Point3d b = curveAt(p - 0.01);
        // The vectors run from the knot to curve points just after and just before it. On a
        // straight run they oppose, as (1, 0) and (-1, 0) with product -1; where the route folds
        // back they agree, as (1, 0) twice with product 1. A right angle gives 0 and adds no
        // point.
        if ((b - k).dot(a - k) > 0.0)
            addPoint(std::make_unique<TrackPoint>(QStringLiteral("Reverse"), this, p, -7.0,
                                                  QColor(Qt::blue), TrackFlag::Reverse));
    }
    addPoint(std::make_unique<TrackPoint>(QStringLiteral("End"), this, 1.0, -7.0, QColor(Qt::red),
                                          TrackFlag::End));
    setKnotFlags(TrackFlag::KnotMarks, true);
}

Track::Track(const Track& other) : Spline(other), reversible(other.reversible), Type(other.Type) {
    for (const auto& point : other.points) {
        auto copy = std::make_unique<TrackPoint>(*point);
        // The copied point still names the other track as its owner and has an identity frame, so
        // it needs this owner now and placePoints afterwards.
        copy->setOwner(this);
        points.push_back(std::move(copy));
    }
    placePoints();
    sortPoints();
}

Track::Track(const QDomNode& node)
    : Spline(QStringLiteral("Spline"), -1.0, QColor(Qt::black), QColor(Qt::gray)) {
    readXml(node.toElement());
}

void Track::writeXml(QDomDocument& document, QDomNode& parent) {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Track"));
    element.setAttribute(QStringLiteral("Name"), Name);
    element.setAttribute(QStringLiteral("Type"), Type);
    element.setAttribute(QStringLiteral("flags"), flags);
    // Must come before the spline writes itself, so that the saved knots carry the marks; saving
    // therefore changes the track.
    setKnotFlags(TrackFlag::KnotMarks, true);
    if (!isEmpty())
        Spline::writeXml(document, element);
    parent.appendChild(element);
    if (points.empty())
        return;
    QDomElement list = document.createElement(QStringLiteral("TrackPoints"));
    element.appendChild(list);
    for (const auto& point : points)
        point->writeXml(document, list);
}

void Track::readXml(const QDomElement& element) {
    if (element.isNull())
        return;
    Name = element.attribute(QStringLiteral("Name"));
    Type = element.attribute(QStringLiteral("Type"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    const QDomElement spline = element.firstChildElement(QStringLiteral("Spline"));
    // The curve is read before the points, since addPoint takes each frame from it.
    if (!spline.isNull())
        Spline::readXml(spline);
    const QDomElement list = element.firstChildElement(QStringLiteral("TrackPoints"));
    // Element children only: a comment or text is no point.
    for (QDomElement child = list.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        addPoint(std::make_unique<TrackPoint>(child));
}

void Track::sortPoints() {
    std::stable_sort(points.begin(), points.end(),
                     [](const std::unique_ptr<TrackPoint>& a,
                        const std::unique_ptr<TrackPoint>& b) { return trackPointLess(*a, *b); });
}

TrackPoint* Track::addPoint(std::unique_ptr<TrackPoint> point) {
    if (!point)
        return nullptr;
    TrackPoint* added = point.get();
    added->setOwner(this);
    if (added->Param >= 0.0)
        frameAt(added->Param, added->Transform);
    points.push_back(std::move(point));
    // Sorting moves the owning pointers, not the points, so `added` stays valid.
    sortPoints();
    return added;
}

TrackPoint* Track::addPointAt(const Point3d& position) {
    double t = 0.0, distance = 0.0;
    if (!projectOnCurve(position, t, distance))
        return nullptr;
    return addPoint(std::make_unique<TrackPoint>(this, t, 7.0, QColor(Qt::yellow)));
}

bool Track::removePoint(const TrackPoint* point) {
    // Compares addresses, not contents, so an equal copy is not found. Erasing deletes the point,
    // and the caller's pointer then dangles.
    const auto it = std::find_if(points.begin(), points.end(),
                                 [point](const auto& p) { return p.get() == point; });
    if (it == points.end())
        return false;
    points.erase(it);
    return true;
}

TrackPoint* Track::nextPoint(double x, int mask) const {
    // The list ascends, so the first match is the nearest at or after x. With points at 0, 0.4 and
    // 1, x = 0.4 returns the one at 0.4 itself, so stepping onward needs a larger x.
    for (const auto& p : points)
        if (p->Param >= x && (mask == 0 || p->hasFlag(mask)))
            return p.get();
    return nullptr;
}

TrackPoint* Track::previousPoint(double x, int mask) const {
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if ((*it)->Param <= x && (mask == 0 || (*it)->hasFlag(mask)))
            return it->get();
    return nullptr;
}

bool Track::projectOnCurve(const Point3d& p, double& t, double& distance) {
    int segment = -1;
    double u = 0.0;
    double d = 0.0;
    const double projected = projectPoint(p, d, segment, u, false);
    // The negated range test also refuses NaN, which fails both comparisons, along with values
    // outside 0 to 1.
    if (!(projected >= 0.0 && projected <= 1.0))
        return false;
    if (!Closed && (projected == 0.0 || projected == 1.0)) {
        // The projection stops at the end; a position further out along the
        // end's tangent lies beyond it.
        Matrix3d frame;
        if (frameAt(projected, frame)) {
            const Point3d outward = projected == 0.0 ? frame.Row0 * -1.0 : frame.Row0;
            const Point3d end = projected == 0.0 ? firstPoint() : lastPoint();
            // Only the distance past the end along the tangent counts. With the end at (100, 0)
            // and outward (1, 0), p = (100.5, 3) gives 0.5 and is refused; (100, 3) gives 0 and
            // passes, leaving its sideways distance to the caller.
            if ((p - end).dot(outward) > kEndReach)
                return false;
        }
    }
    t = projected;
    distance = d;
    return true;
}

bool Track::projectPortPoint(const PortPoint& point, double tolerance, double& param) {
    double distance = 0.0;
    if (!projectOnCurve(point.Transform.Row3, param, distance))
        return false;
    // `param` is already written here even when the point is too far away, so callers must go by
    // the result.
    return distance <= tolerance;
}

void Track::addPortPoints(const std::vector<const PortPoint*>& ports, double tolerance) {
    for (const PortPoint* port : ports) {
        double t = 0.0;
        if (port && projectPortPoint(*port, tolerance, t))
            addPoint(std::make_unique<TrackPoint>(*port, t, this));
    }
    sortPoints();
    // Covers the whole list, so points held before this call, such as Start and End, stamp their
    // knots too.
    for (const auto& point : points) {
        // An unplaced point has no knot of its own.
        if (point->Param < 0.0)
            continue;
        const int k = insertKnotAt(point->Param, tolerance);
        if (Knot* knotThere = knotAtIndex(k))
            knotThere->replaceFlags(point->flags | TrackFlag::PointKnot);
    }
}

void Track::placePoints() {
    for (const auto& point : points)
        if (point->Param >= 0.0)
            frameAt(point->Param, point->Transform);
}
