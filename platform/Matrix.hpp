#pragma once
// 2D affine matrix record (a, b, c, d, tx, ty): x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// rotate() and scale() also turn and scale the translation.

#include <cmath>

namespace platform {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy) {
        a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy;
    }
    // Angle in radians, positive turning clockwise on screen (y points down).
    void rotate(double angle) {
        const double cs = std::cos(angle), sn = std::sin(angle);
        const double na = a * cs - b * sn, nb = a * sn + b * cs;
        const double nc = c * cs - d * sn, nd = c * sn + d * cs;
        const double ntx = tx * cs - ty * sn, nty = tx * sn + ty * cs;
        a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
    }
    // this = this followed by m.
    void concat(const Matrix& m) {
        const double na = a * m.a + b * m.c, nb = a * m.b + b * m.d;
        const double nc = c * m.a + d * m.c, nd = c * m.b + d * m.d;
        const double ntx = tx * m.a + ty * m.c + m.tx, nty = tx * m.b + ty * m.d + m.ty;
        a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
    }
    bool invert() {
        const double det = a * d - b * c;
        if (det == 0) return false;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        const double itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);
        a = ia; b = ib; c = ic; d = id; tx = itx; ty = ity;
        return true;
    }
    double transformX(double x, double y) const { return a * x + c * y + tx; }
    double transformY(double x, double y) const { return b * x + d * y + ty; }
    bool operator==(const Matrix&) const = default;
};

} // namespace platform
