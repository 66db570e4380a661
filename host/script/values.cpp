/*
 * Defines the shared singletons, the interned names and the printed forms of the plain values.
 * Floats inside points, matrices and rays all go through describeFloat, so they look the same
 * everywhere. Singletons and names are compared by address, which is why there is one object for
 * each.
 */
#include "host/script/values.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "host/script/collector.h"

// Being static, these are never adopted by the collector, so their addresses stay valid as
// identities.
Boolean true_value(true);
Boolean false_value(false);
Singleton undefined(KT("UndefinedClass"), KT("undefined"));
Singleton ok(KT("OkClass"), KT("OK"));
Singleton keyarg_marker(KT("KeyArgMarker"), KT("keyarg_marker"));

Text describeFloat(float f) {
    // Handled first, since "inf" and "nan" hold neither "." nor "e" and would otherwise gain ".0".
    if (!std::isfinite(f))
        return fromUtf8(f != f ? "nan" : (f > 0 ? "inf" : "-inf"));
    char buffer[64];
    // %g keeps six significant digits: 0.1f prints as "0.1" and 1234567 as "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    std::string s(buffer);
    // Marks a whole number as a float: 2 becomes "2.0", while "1e+06" is left as it is.
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return fromUtf8(s);
}

Text describePoint3(const Point3& p) {
    return KT("[") + describeFloat(p.x) + KT(",") + describeFloat(p.y) + KT(",") +
           describeFloat(p.z) + KT("]");
}

Text Integer::describe() const {
    // No ".0" is added, so an Integer 2 prints "2" and a Float 2 prints "2.0".
    return fromUtf8(std::to_string(value));
}

Text Float::describe() const {
    return describeFloat(value);
}

int Float::to_int() {
    // A float outside the integer range has no integer value.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) {
        // The base version throws the ConversionError for "Integer". The bound is 2 to the power
        // 31, and -2147483648 is refused along with it.
        return Value::to_int();
    }
    // Truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(value);
}

Name* Name::intern(TextView name) {
    static auto* table = new std::map<QString, Name*>;
    // The lower-cased key makes spellings share one value, which keeps the text of the first:
    // after "relativeTo", interning "RELATIVETO" returns the value that prints "#relativeTo".
    const QString key = toQString(name).toLower();
    auto it = table->find(key);
    if (it != table->end())
        return it->second;
    Name* value = new Name(name);
    // The table is not a root, so an unpinned name could be reclaimed while the table still points
    // to it.
    Collector::instance().pin(value);
    table->emplace(key, value);
    return value;
}

// These are filled during static initialisation; a static initialiser in another file may run
// earlier and still read null.
Name* const n_node = Name::intern(KT("node"));
Name* const n_material = Name::intern(KT("material"));
Name* const n_update = Name::intern(KT("update"));
Name* const n_relativeTo = Name::intern(KT("relativeTo"));
Name* const n_type = Name::intern(KT("type"));
Name* const n_pivot = Name::intern(KT("pivot"));
Name* const n_bias = Name::intern(KT("bias"));
Name* const n_fast = Name::intern(KT("fast"));
Name* const n_logmsg = Name::intern(KT("logmsg"));
Name* const n_first = Name::intern(KT("first"));
Name* const n_weldCore = Name::intern(KT("weldCore"));
Name* const n_set = Name::intern(KT("set"));
Name* const n_selOnly = Name::intern(KT("selOnly"));
Name* const n_keep = Name::intern(KT("keep"));
Name* const n_channel = Name::intern(KT("channel"));

Text Point3Value::describe() const {
    return describePoint3(p);
}

Text Matrix3Value::describe() const {
    return KT("(matrix3 ") + describePoint3(m.GetRow(0)) + KT(" ") + describePoint3(m.GetRow(1)) +
           KT(" ") + describePoint3(m.GetRow(2)) + KT(" ") + describePoint3(m.GetRow(3)) + KT(")");
}

Text RayValue::describe() const {
    // A ray from the origin along z prints "(ray [0.0,0.0,0.0] [0.0,0.0,1.0])".
    return KT("(ray ") + describePoint3(r.p) + KT(" ") + describePoint3(r.dir) + KT(")");
}
