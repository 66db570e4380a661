/*
 * Prints a Point2 value through describeFloat, so (1, 2.5) becomes "[1.0,2.5]".
 */
#include "host/script/point2_value.h"

#include "host/script/values.h"

Text Point2Value::describe() const {
    return KT("[") + describeFloat(p.x) + KT(",") + describeFloat(p.y) + KT("]");
}
