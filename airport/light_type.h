// LightType: what the lights of one type look like and how they behave. The
// airport document keeps one per type name; lights refer to it. Only `front`
// is used here (the colour lights are painted in); the rest is kept so that
// the light-types file is written back as it was read.
#pragma once

#include <QColor>
#include <QString>

class LightType {
  public:
    QString name;
    QColor front{Qt::black};
    QColor back{Qt::black};
    QColor round{Qt::black};
    double angle = 0.0;
    bool runway = false;
    double ill_dist = 0.0;
    double ill_base = 0.0;
    bool spot = false;
    bool flare = false;
    double flare_size = 0.0;
    bool taxiway = false;
    int group = -1;  // none
    bool rotation = false;
    bool nightonly = true;
    bool blink = false;
    double blink_period = 0.0;

    // The defaults under the given name.
    explicit LightType(const QString& name);
    // Copying takes every field, the name too.
    LightType(const LightType&) = default;
    LightType& operator=(const LightType&) = default;

    // Every field but the name back to its default.
    void reset();
};
