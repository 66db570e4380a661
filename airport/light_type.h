// LightType: what the lights of one type look like and how they behave. The
// airport document keeps one per type name; lights refer to it. Only `front`
// is used here (the colour lights are painted in); the rest is kept so that
// the light-types file is written back as it was read.
#pragma once

#include <QColor>
#include <QString>

class QTextStream;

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
    // Writes the type's block of the light-types file: the head line (name,
    // a blank, "{"), the colour and angle lines, the lines of the settings
    // in use (runway, a positive ill_dist, ...), then a tab and "}". Numbers are
    // written as %g writes them in the C locale, whatever the stream's
    // settings, so the file reads back anywhere.
    void writeText(QTextStream& out) const;
};
