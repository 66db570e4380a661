// DemGrid: a digital elevation model of signed 16-bit samples in the
// band-interleaved-by-line form: a text header "<base>.hdr" of keys and
// values beside a data file of raw samples. Sample (column c, row r) lies at
// longitude ulxmap + c * xdim and latitude ulymap - r * ydim (degrees) of
// its header; row 0
// is the northern row.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/grid_step.h"

// The values of a grid's header file. Those here are also the values of the
// keys a header leaves out.
struct BilHeader {
    int ncols = 0;
    int nrows = 0;
    double xdim = 0.0;  // column step, degrees
    double ydim = 0.0;  // row step, degrees, positive
    int byteOrder = 0;  // the number given, 0 for a letter
    int layout = 0;     // the number given, 0 for a letter
    int nbands = 1;
    int nbits = 16;
    int bandRowBytes = 0;
    int totalRowBytes = 0;
    int bandGapBytes = 0;
    int noData = -1;      // a sample less than or equal to it is a void
    double ulxmap = 0.0;  // centre of the north-west sample, degrees
    double ulymap = 0.0;
};

// Whether the header's grid lies on the globe, read as degrees: XDIM and YDIM
// positive, finite and within a turn (360 and 180 degrees), the north-west
// sample within 90 degrees of latitude and within 180 degrees plus one column
// of longitude, the southern row at or north of -90 degrees, and the columns
// spanning at most a turn plus one column. What a terrain built on the
// grid's geographic positions needs; the loader itself takes any units.
bool liesOnGlobe(const BilHeader& header);

class DemGrid {
  public:
    // Samples row by row from the north-west corner: (c, r) at c + r * ncols.
    // Empty until a load or the sized constructor fills it.
    std::vector<qint16> samples;
    QString dataFile;     // path of the data file last loaded
    bool loaded = false;  // the samples came from the data file

    BilHeader header;
    // The image descriptor of the world file beside the data file (its
    // texture image); not valid when there is none.
    GeoImage georeference;

    // No samples, a default header.
    DemGrid() = default;
    // A default header of the given size and ncols x nrows samples all equal
    // to its noData (-1). Sizes that are not positive give no samples.
    DemGrid(int ncols, int nrows);

    // Reads the header of the data file at `path` and, unless headerOnly,
    // its samples. The header is "<base>.hdr" (base: the file name up to its
    // first dot; "<base>.HDR" when only that exists) in the same folder. True
    // when NCOLS and NROWS are positive and their product fits, XDIM and YDIM
    // are non-zero finite numbers, NBITS is 16, NBANDS 1 and PIXELTYPE
    // SIGNEDINT where given (unsigned samples are refused), and
    // (unless headerOnly) the data file holds exactly ncols * nrows samples.
    // BYTEORDER "M" reads big-endian samples, anything else little-endian.
    // georeference is read from the world file beside the data file
    // (GeoImage::readWorldFile); a missing one does not fail the load. Any
    // load first drops the samples and the georeference; on failure the
    // values read so far stay and there are no samples.
    bool load(const QString& path, bool headerOnly = false);
    // Writes the header (BYTEORDER I, LAYOUT BIL, doubles with 20 decimals)
    // and the samples little-endian, each file replaced whole or not at all.
    // False when the grid has no samples for its size or a file cannot be
    // written.
    bool save(const QString& path) const;

    // Fills every void, row by row from the north, with fillVoidAt; a void
    // filled earlier counts as valid for the voids after it. False, with
    // nothing changed, when the grid has no samples for its size.
    bool fillVoids();
    // The sample at (c, r) takes the mean, truncated toward zero, of the
    // nearest valid sample in each of the four axis directions that has one
    // (diagonals are not used); it stays as it is when none has. False when
    // nothing was changed.
    bool fillVoidAt(int c, int r);
    // Walks from (c, r) + step's offset along its direction, up to the grid's
    // edge, and stops at the first valid sample: true with the step's offset
    // naming it, false at the edge.
    bool findValidAlong(int c, int r, GridStep& step) const;

    // The sample at (c, r); null outside the grid or when it has no samples.
    qint16* sampleAt(int c, int r);
    const qint16* sampleAt(int c, int r) const;

  private:
    bool hasSamples() const;
    bool isValid(int c, int r) const;
};

// A header's XDIM or YDIM text as a number (C locale). A fraction ending in a
// run of at least 6 equal digits is a truncated repeating fraction: the run is
// extended to 30 decimals first, so "0.000833333333333" gives 1/1200.
// Unreadable text gives 0.
double parseDimension(const QString& text);

// (1 - t) * a + t * b.
inline double blendValues(double a, double b, double t) {
    return (1 - t) * a + b * t;
}
