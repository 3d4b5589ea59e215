#include "roots.h"

#include <algorithm>
#include <cmath>

namespace vorquel {

namespace {

using Complex = std::complex<double>;

// Newton steps, each kept only while it lowers |p|: a double root or a
// rounding floor stops them.
Complex polish(const std::vector<double>& c, Complex x)
{
    Complex derivative;
    double residual = std::abs(EvaluatePolynomial(c, x, derivative));
    for (int step = 0; step < 6 && residual > 0; ++step) {
        if (derivative == Complex(0))
            break;
        const Complex next = x - EvaluatePolynomial(c, x, derivative) / derivative;
        Complex unused;
        const double nextResidual = std::abs(EvaluatePolynomial(c, next, unused));
        if (!(nextResidual < residual))
            break;
        x = next;
        residual = nextResidual;
        EvaluatePolynomial(c, x, derivative);
    }
    return x;
}

// a x^2 + b x + c = 0, a != 0, without the cancellation of the school formula:
// q = -(b + sgn(b) sqrt(b^2 - 4ac)) / 2, x1 = q / a, x2 = c / q.
void quadraticRoots(double a, double b, double c, std::vector<Complex>& out)
{
    const double disc = b * b - 4 * a * c;
    if (disc >= 0) {
        const double q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
        out.emplace_back(q / a);
        out.emplace_back(q == 0 ? 0.0 : c / q);
    } else {
        const double re = -b / (2 * a);
        const double im = std::sqrt(-disc) / (2 * std::fabs(a));
        out.emplace_back(re, im);
        out.emplace_back(re, -im);
    }
}

// The real root of the monic cubic x^3 + b2 x^2 + b1 x + b0 that bisection
// finds inside Cauchy's bound 1 + max |bi|.
double realCubicRoot(double b2, double b1, double b0)
{
    const auto p = [&](double x) { return ((x + b2) * x + b1) * x + b0; };
    if (b0 == 0)
        return 0;
    double lo = -(1 + std::max({std::fabs(b0), std::fabs(b1), std::fabs(b2)}));
    double hi = -lo;
    for (int i = 0; i < 2200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        const double value = p(mid);
        if (value == 0)
            return mid;
        (value < 0 ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

} // namespace

std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& c)
{
    std::vector<double> p = c;
    while (!p.empty() && p.back() == 0)
        p.pop_back();
    std::vector<Complex> roots;
    const std::size_t degree = p.empty() ? 0 : p.size() - 1;
    if (degree == 1) {
        roots.emplace_back(-p[0] / p[1]);
    } else if (degree == 2) {
        quadraticRoots(p[2], p[1], p[0], roots);
    } else if (degree == 3) {
        const double b2 = p[2] / p[3], b1 = p[1] / p[3], b0 = p[0] / p[3];
        const double r = polish(p, realCubicRoot(b2, b1, b0)).real();
        roots.emplace_back(r);
        // (x - r)(x^2 + q1 x + q0): b0 = -r q0, b1 = q0 - r q1, b2 = q1 - r.
        // Dividing by r is the stable way when r is the largest root,
        // b2 + r when it is the smallest.
        double q0 = 0, q1 = 0;
        if (r != 0 && std::fabs(r) * std::fabs(r) * std::fabs(r) > std::fabs(b0)) {
            q0 = -b0 / r;
            q1 = (q0 - b1) / r;
        } else {
            q1 = b2 + r;
            q0 = b1 + r * q1;
        }
        std::vector<Complex> pair;
        quadraticRoots(1, q1, q0, pair);
        for (const Complex& root : pair)
            roots.push_back(polish(p, root));
    }
    return roots;
}

Complex EvaluatePolynomial(const std::vector<double>& c, Complex x, Complex& derivative)
{
    Complex p = 0;
    derivative = 0;
    for (auto k = c.size(); k-- > 0;) {
        derivative = derivative * x + p;
        p = p * x + c[k];
    }
    return p;
}

bool HurwitzStable(std::vector<double> c)
{
    c.resize(4, 0.0);
    for (double x : c)
        if (!std::isfinite(x))
            return false;
    // As c1 > c0 c3 / c2, which cannot overflow.
    const double leading = c[3] != 0 ? c[3] : c[2];
    if (leading < 0)
        for (double& x : c)
            x = -x;
    if (!(c[0] > 0 && c[1] > 0 && c[2] > 0 && c[3] >= 0))
        return false;
    return c[3] == 0 || c[1] > c[0] * (c[3] / c[2]);
}

} // namespace vorquel
