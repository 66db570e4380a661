/*
 * Restores a type's defaults in place, so pointers to it stay valid.
 */
#include "airport/light_type.h"

LightType::LightType(const QString& name) : name(name) {}

void LightType::reset() {
    *this = LightType(name);
}
