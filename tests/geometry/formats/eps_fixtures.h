// The EPS reader tests' fixture: the user's decimal separator ('.' at the
// start and end of every test) and EPS files written to a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include "geometry/formats/eps_numbers.h"
#include "geometry/shape/shape.h"
#include "host/platform/user_locale.h"
#include "tests/scratch_dir.h"

class EpsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { useSeparator('.'); }
    void TearDown() override { useSeparator('.'); }

    static void useSeparator(char c) {
        setUserDecimalSeparator(c);
        readDecimalSeparator();
    }

    // Writes an EPS file of a prolog (with a moveto that must be passed
    // over), "%%EndSetup" and `drawing` under `name`, and loads it.
    bool load(Shape& shape, const QByteArray& drawing, bool withSetup = true,
              const QString& name = QStringLiteral("a.eps")) {
        const QByteArray prolog = "%!PS-Adobe-3.0\n100 100 m\n";
        const QByteArray text = prolog + (withSetup ? "%%EndSetup\n" : "") + drawing;
        return shape.loadEps(dir.write(name, text));
    }

    ScratchDir dir{"eps_XXXXXX"};
};
