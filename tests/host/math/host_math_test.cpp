/*
 * Checks the host's rotation maths by building matrices from known turns and reading them back as
 * quaternions, identity flags or yaw, pitch and roll angles. Points are row vectors, so in a
 * product the leftmost matrix acts first, rows 0 to 2 are the images of the axes and row 3 is the
 * translation. Most comparisons allow a small tolerance, but the identity flags are exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/angles.h"
#include "host/math/quat.h"

namespace {

void expectRowsNear(const Matrix3& actual, const Matrix3& expected, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual.GetRow(i)[k], expected.GetRow(i)[k], tolerance) << "row " << i;
    }
}

// A quaternion holds neither scale nor translation, so the expected matrix has its axes brought to
// unit length and its last row zeroed.
Matrix3 axesOnly(const Matrix3& m) {
    return Matrix3(Normalize(m.GetRow(0)), Normalize(m.GetRow(1)), Normalize(m.GetRow(2)), {});
}

TEST(Quat, FromAMatrixTurnsAsItsAxesDo) {
    const float halfTurn = static_cast<float>(Angle::kPi);
    struct Case {
        const char* what;
        Matrix3 m;
    };
    // At a half turn w, the cosine of half the angle, is zero, so a conversion that divides by w
    // fails there. The three axes and the near half turn exercise that region.
    const Case cases[] = {
        {"identity", Matrix3()},
        {"quarter turn about X", RotateXMatrix(halfTurn / 2)},
        {"turn about Y", RotateYMatrix(-1.0f)},
        {"half turn about X", RotateXMatrix(halfTurn)},
        {"half turn about Y", RotateYMatrix(halfTurn)},
        {"half turn about Z", RotateZMatrix(halfTurn)},
        {"composed", RotateXMatrix(0.3f) * RotateYMatrix(2.5f) * RotateZMatrix(-1.2f)},
        {"near a half turn", RotateZMatrix(3.1f) * RotateXMatrix(0.05f)},
        {"scaled and moved",
         ScaleMatrix({2.0f, 0.5f, 3.0f}) * RotateZMatrix(0.7f) * TransMatrix({5.0f, 6.0f, 7.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quat q(c.m);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
        Matrix3 back;
        q.MakeMatrix(back);
        // The comparison goes through a matrix because q and -q describe the same turn, so
        // comparing components could fail on sign alone.
        expectRowsNear(back, axesOnly(c.m), 2e-6f);
    }
    // The identity rotation is the quaternion (0, 0, 0, 1).
    EXPECT_EQ(Quat(Matrix3()), Quat(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Matrix3, ValidateFlagsMarksTheExactlyIdentityParts) {
    struct Case {
        const char* what;
        Matrix3 m;
        unsigned flags;
    };
    // Even a move of 1e-30 clears the position flag. A turn or a scale clears both ROT_IDENT and
    // SCL_IDENT, as the last two cases show.
    const Case cases[] = {
        {"identity rows", Matrix3({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}),
         MAT_IDENT},
        {"moved", TransMatrix({0.0f, 0.0f, 1e-30f}), ROT_IDENT | SCL_IDENT},
        {"turned", RotateZMatrix(0.5f), POS_IDENT},
        {"scaled and moved", ScaleMatrix({1.0f, 1.0f, 2.0f}) * TransMatrix({1.0f, 0.0f, 0.0f}), 0u},
    };
    for (const Case& c : cases) {
        Matrix3 m = c.m;
        // Starts from flags that are wrong for the case, so the check passes only if ValidateFlags
        // works them out from the rows.
        m.SetIdentFlags(c.flags == MAT_IDENT ? 0u : MAT_IDENT);
        m.ValidateFlags();
        EXPECT_EQ(m.GetIdentFlags(), c.flags) << c.what;
    }
}

}  // namespace

TEST(Matrix3, YawPitchRollGiveBackTheTurnsAMatrixWasMadeOf) {
    struct Case {
        float yaw, pitch, roll;
        Point3 scale;
    };
    const Case cases[] = {
        {0.3f, -0.4f, 1.2f, {1.0f, 1.0f, 1.0f}},
        {-2.5f, 1.1f, -0.7f, {2.0f, 0.5f, 3.0f}},
        {1.0f, 0.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
        // At a right pitch the roll is folded into the yaw.
        {0.6f, static_cast<float>(Angle::kHalfPi), 0.0f, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // Scale comes first and so only stretches the rows, leaving their directions to the turns:
        // roll about Z, then pitch about X, then yaw about Y. The final move must not affect the
        // angles.
        const Matrix3 m = ScaleMatrix(c.scale) * RotateZMatrix(c.roll) * RotateXMatrix(c.pitch) *
                          RotateYMatrix(c.yaw) * TransMatrix({5.0f, 6.0f, 7.0f});
        float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
        m.GetYawPitchRoll(&yaw, &pitch, &roll);
        EXPECT_NEAR(yaw, c.yaw, 1e-3f) << c.yaw;
        EXPECT_NEAR(pitch, c.pitch, 1e-3f) << c.yaw;
        EXPECT_NEAR(roll, c.roll, 1e-3f) << c.yaw;
    }
}

TEST(Matrix3, RotateZTurnsAfterTheMatrix) {
    // A quarter turn after a move to (1, 0, 0) takes the origin to (0, 1, 0)
    // and the X axis to Y.
    Matrix3 m = TransMatrix({1.0f, 0.0f, 0.0f});
    m.RotateZ(static_cast<float>(Angle::kHalfPi));
    // The turn carries the translation round as well; applied before the matrix, it would have
    // left it at (1, 0, 0).
    EXPECT_TRUE(m.GetTrans().Equals({0.0f, 1.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(m.GetRow(0).Equals({0.0f, 1.0f, 0.0f}, 1e-6f));
    // Eight eighth turns bring a point round to where it started.
    Matrix3 turn;
    for (int i = 0; i < 8; ++i)
        turn.RotateZ(static_cast<float>(Angle::kQuarterPi));
    // Rounding adds up over the eight steps, hence a wider tolerance than for the single turn
    // above.
    EXPECT_TRUE((Point3(1.0f, 2.0f, 3.0f) * turn).Equals({1.0f, 2.0f, 3.0f}, 1e-5f));
}
