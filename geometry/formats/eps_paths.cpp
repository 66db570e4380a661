#include "geometry/formats/eps_paths.h"

#include "geometry/formats/eps_file.h"
#include "geometry/formats/eps_numbers.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
Point3d planar(float x, float y) {
    return Point3d(x, y, 0.0);
}

// The spline being read and what the drawing operators do to it.
class EpsPath {
  public:
    explicit EpsPath(const EpsSubpathSink& finish) : m_finish(finish) {}
    ~EpsPath() { m_finish(std::move(m_spline)); }

    // Handles one operator line; false when its numbers do not read.
    bool apply(char op, const QByteArray& line) {
        const int count = operandCount(op);
        float v[6];
        if (count == 0) {
            return true;
        }
        if (scanEpsNumbers(line, v, count) != count) {
            return false;
        }
        switch (op) {
            case 'm':
                m_finish(std::move(m_spline));
                m_spline = newPlainSpline();
                m_spline->addPoint(planar(v[0], v[1]));
                break;
            case 'l':
            case 'L':
                m_spline->addPoint(planar(v[0], v[1]));
                break;
            case 'c':
            case 'C':
                curveTo(&v[0], planar(v[2], v[3]), planar(v[4], v[5]));
                break;
            case 'v':
            case 'V':
                curveTo(nullptr, planar(v[0], v[1]), planar(v[2], v[3]));
                break;
            case 'y':
            case 'Y':
                curveTo(&v[0], planar(v[2], v[3]), planar(v[2], v[3]));
                break;
            default:  // k, K: a colour, no geometry
                break;
        }
        return true;
    }

  private:
    // The numbers an operator needs; 0 for operators that are passed over
    // (M among them: only the lower-case m starts a subpath).
    static int operandCount(char op) {
        switch (op) {
            case 'm':
            case 'l':
            case 'L':
                return 2;
            case 'c':
            case 'C':
                return 6;
            case 'v':
            case 'V':
            case 'y':
            case 'Y':
            case 'k':
            case 'K':
                return 4;
            default:
                return 0;
        }
    }

    // The last knot's out handle becomes `out` (kept when null); the new knot
    // gets `in` and its out handle on its point. A new knot on the last one
    // only moves that knot's out handle onto it (Spline::insertKnot).
    void curveTo(const float* out, const Point3d& in, const Point3d& point) {
        if (out) {
            m_spline->knot(m_spline->count() - 1).outVec = planar(out[0], out[1]);
        }
        m_spline->insertKnot(Knot(point, in, point, Knot::Aligned));
    }

    const EpsSubpathSink& m_finish;
    std::unique_ptr<Spline> m_spline;
};

// An operator line: at least two bytes, the last the operator, a blank before it.
bool isOperatorLine(const QByteArray& line) {
    return line.size() >= 2 && line.at(line.size() - 2) == ' ';
}
}  // namespace

bool readEpsPaths(const QString& path, const EpsSubpathSink& finish) {
    EpsFile file;
    if (!file.open(path)) {
        return false;
    }
    readDecimalSeparator();
    enum class State { Prolog, WaitingForPath, Drawing } state = State::Prolog;
    // Finishes the last spline however the reading ends.
    EpsPath current(finish);
    QByteArray line;
    for (;;) {
        const int read = readEpsLine(file.get(), line);
        if (read <= 0) {
            return read == 0;
        }
        if (state == State::Prolog) {
            if (line.left(10).compare("%%endsetup", Qt::CaseInsensitive) == 0) {
                state = State::WaitingForPath;
            }
            continue;
        }
        if (state == State::WaitingForPath) {
            if (!line.endsWith(" m")) {
                continue;
            }
            state = State::Drawing;
        }
        if (!isOperatorLine(line)) {
            continue;
        }
        localizeDecimalPoint(line);
        if (!current.apply(line.at(line.size() - 1), line)) {
            return false;
        }
    }
}
