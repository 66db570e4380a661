// Profiles: construction, copies, the generated profile and the XML element.
#include "airport/profile.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>
#include <cmath>

#include "airport/ascending_order.h"

namespace {
// More stations than this only come from a broken step; beyond it a step too
// small against the length would stop the station distance from growing.
constexpr double kMaxStations = 100000.0;
}  // namespace

Profile::Profile() = default;

Profile::Profile(const QDomElement& element) {
    readXml(element);
}

// Only CustomFlag's default constructor runs for the base, so the source's flags are not taken
// over; the assignment then fills the other members.
Profile::Profile(const Profile& other) : CustomFlag() {
    *this = other;
}

Profile& Profile::operator=(const Profile& other) {
    // Without this test, assigning a profile to itself would clear the very pickets it is about to
    // copy.
    if (&other == this)
        return *this;
    shape = other.shape ? std::make_unique<Shape>(*other.shape) : nullptr;
    step = other.step;
    pickets.clear();
    for (const auto& picket : other.pickets)
        addPicket(*picket);
    return *this;
}

Profile::Profile(double step, double width, double length, double z0, double z1) : step(step) {
    // Written as a negated comparison so that a NaN step is turned away too, since comparing NaN
    // with 0 is false.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(length) ||
        length / step >= kMaxStations)
        return;
    // With length 30 and a rise of 40 this is (0.6, 0, 0.8); a step of 10 then gives stations at t
    // = 0, 10, 20 and 30, the last at x = 18 and z0 + 24.
    const Point3d along = normalize(Point3d(length, 0.0, z1 - z0));
    for (double t = 0.0; t <= length; t += step) {
        auto picket = std::make_unique<Picket>(Point3d(along.x * t, 0.0, along.z * t + z0));
        // Section points carry the picket's full height, not a height relative to it, as
        // levelSection does for a picket without a section.
        for (const double d : {-width / 2.0, 0.0, width / 2.0})
            picket->addSectionPoint(d, picket->z);
        pickets.push_back(std::move(picket));
    }
    buildShape(width);
}

Profile::~Profile() = default;

void Profile::clear() {
    shape.reset();
    pickets.clear();
}

void Profile::addPicket(const Picket& picket) {
    pickets.push_back(std::make_unique<Picket>(picket));
}

// The shape still shows the old pickets after this, so call buildShape when it has to match the
// new ones.
void Profile::readXml(const QDomElement& element) {
    if (element.isNull())
        return;
    pickets.clear();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        pickets.push_back(std::make_unique<Picket>(child));
    // ascendingNanLast gives NaN a fixed place; a plain < would not be a valid ordering for the
    // sort once an x is NaN.
    std::stable_sort(pickets.begin(), pickets.end(),
                     [](const auto& a, const auto& b) { return ascendingNanLast(a->x, b->x); });
}

void Profile::writeXml(QDomDocument& document, QDomNode& runway) const {
    if (hasFlag(Flag::Removed) || pickets.empty())
        return;
    QDomElement element = document.createElement(QStringLiteral("Profile"));
    runway.appendChild(element);
    for (const auto& picket : pickets)
        picket->writeXml(document, element);
}

void Profile::extendBoundingBox(Point3d& min, Point3d& max) const {
    for (const auto& picket : pickets)
        picket->extendBoundingBox(min, max);
}
