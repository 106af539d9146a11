/*
 * Implements the vector, colour, rectangle, quaternion and matrix arithmetic of the engine. Angles
 * come in and go out in degrees and are turned to radians only inside. Rotations are composed as y
 * * x * z, and Euler and EulerAngles must agree on that order. Matrices are indexed m[column][row]
 * and act on column vectors, so in a product the right-hand factor applies first. Degenerate input
 * falls back to a fixed value, zero for vectors and identity for rotations and matrices.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine
{
namespace
{

float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative can land exactly on 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Vector2 Vector2::Normalized() const
{
    const float length = Magnitude();
    // A vector too short to have a reliable direction gives zero instead of a division by almost
    // nothing.
    return length > MathF::Epsilon ? *this / length : Vector2::Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, MathF::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t)
{
    // t is free to leave 0..1 and then extrapolates: from 10 to 20 with t = 1.5 gives 25.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::Normalized() const
{
    const float length = Magnitude();
    return length > MathF::Epsilon ? *this / length : Vector3::Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, MathF::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Color::Lerp(Color a, Color b, float t)
{
    return LerpUnclamped(a, b, MathF::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t)
{
    // Alpha is blended like the other channels, with no premultiplication; a t outside 0..1 can
    // push channels out of the range of a and b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Rect::Contains(Vector2 p) const
{
    // A negative size is accepted: x = 10 with width = -4 covers 6 to 10. The lower edges are
    // inside and the upper ones outside, so a point on the border of two adjoining rectangles
    // belongs to just one.
    const float x0 = std::min(x, x + width);
    const float x1 = std::max(x, x + width);
    const float y0 = std::min(y, y + height);
    const float y1 = std::max(y, y + height);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool Rect::Overlaps(const Rect& other) const
{
    // The comparisons are strict, so rectangles that merely touch, such as 0..10 and 10..20, do
    // not overlap.
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    // A quaternion holds the sine and cosine of half the angle.
    const float hx = degrees.x * MathF::Deg2Rad * 0.5f;
    const float hy = degrees.y * MathF::Deg2Rad * 0.5f;
    const float hz = degrees.z * MathF::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: z, then x, then y. EulerAngles takes its formulas from this
    // order, so change both together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 unit = axis.Normalized();
    // Normalized gives zero for an axis without a usable length, and no axis means no rotation.
    if (unit.SqrMagnitude() == 0.0f) return Identity();
    const float half = degrees * MathF::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    // 90 degrees about (0, 2, 0) gives about (0, 0.707, 0, 0.707); the axis length does not
    // matter.
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < MathF::Epsilon) return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = MathF::Clamp01(t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f)
    {
        // q and -q are the same rotation. Flipping one end makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f)
    {
        // Below about 1.8 degrees between the quaternions sinTheta nears 0 and the weights below
        // lose precision. A straight blend is nearly the same there, but it shortens the result,
        // hence the Normalize.
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1. With theta at 60 degrees and t =
    // 0.5 both are about 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion q = Normalize(*this);
    // Rotation matrix entries of R = Ry * Rx * Rz (z applied first).
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);

    // m12 equals -sin(x). Rounding can carry it slightly past 1, where asin would give NaN.
    const float sx = MathF::Clamp(-m12, -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.99999f)
    {
        // Both arguments carry the same factor cos(x), which is not negative for an x from asin,
        // so it cancels out of the angle.
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    }
    else
    {
        // With x near 90 or -90 degrees cos(x) vanishes, and y and z turn about the same axis. z
        // stays 0 and y takes the whole turn: Euler angles (90, 30, 10) read back as about (90,
        // 20, 0).
        y = std::atan2(-m20, m00);
    }
    // asin and atan2 can give negative angles, so -30 is reported as 330.
    return {WrapDegrees(x * MathF::Rad2Deg), WrapDegrees(y * MathF::Rad2Deg),
            WrapDegrees(z * MathF::Rad2Deg)};
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    // The expanded form of q * v * inverse(q), which takes two cross products. It holds only for a
    // unit q; nothing here normalizes it.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale)
{
    // The rotation of a vector needs a unit quaternion; any other length would distort the axes.
    const Quaternion q = Quaternion::Normalize(rotation);
    // Each column is the image of one scaled axis, so a point is scaled first, then rotated, then
    // translated.
    const Vector3 columnX = q * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 columnY = q * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 columnZ = q * Vector3{0.0f, 0.0f, scale.z};
    Matrix4x4 out;
    out.m[0][0] = columnX.x;
    out.m[0][1] = columnX.y;
    out.m[0][2] = columnX.z;
    out.m[1][0] = columnY.x;
    out.m[1][1] = columnY.y;
    out.m[1][2] = columnY.z;
    out.m[2][0] = columnZ.x;
    out.m[2][1] = columnZ.y;
    out.m[2][2] = columnZ.z;
    out.m[3][0] = translation.x;
    out.m[3][1] = translation.y;
    out.m[3][2] = translation.z;
    return out;
}

Matrix4x4 Matrix4x4::Translate(Vector3 translation)
{
    Matrix4x4 out;
    // The other entries keep the default value of Matrix4x4.
    out.m[3][0] = translation.x;
    out.m[3][1] = translation.y;
    out.m[3][2] = translation.z;
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // An affine matrix gives w = 1 and needs no division. For w = 0 the point has no finite image,
    // and the undivided coordinates are returned.
    if (w != 1.0f && w != 0.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    // The translation column is left out, so directions and offsets are turned and scaled but not
    // moved.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 out;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            // Row of a times column of b: (a * b) applied to a point equals a applied to the
            // result of b.
            for (int k = 0; k < 4; ++k)
                sum += a.m[k][row] * b.m[column][k];
            out.m[column][row] = sum;
        }
    return out;
}

bool Matrix4x4::TryInverse(Matrix4x4& out) const
{
    // Cofactor expansion on the flat column-major array.
    float a[16];
    // The input is copied here and out is written only at the end, so out may be this same matrix.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            a[c * 4 + r] = m[c][r];
    float inv[16];
    // inv collects the transposed cofactors; dividing them by the determinant gives the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the four cofactors already worked out for it.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, and the determinant grows with the cube of a uniform scale: a scale
    // of 0.00005 gives about 1.25e-13 and counts as singular.
    if (std::fabs(det) < 1e-12f)
    {
        out = Identity();
        return false;
    }
    const float invDet = 1.0f / det;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.m[c][r] = inv[c * 4 + r] * invDet;
    return true;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    Matrix4x4 out;
    // The result is dropped: a singular matrix yields the identity. Callers that must tell the two
    // cases apart use TryInverse.
    TryInverse(out);
    return out;
}

} // namespace engine
