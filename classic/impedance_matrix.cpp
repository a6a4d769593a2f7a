// Impedances of the Classic model. The float model rounds exactly the values
// it names (see the header); every expression in between is evaluated in
// double, so the double model is the same code with nothing rounded.

#include "classic/impedance_matrix.h"

#include <cmath>
#include "core/exact_single_rounding.h"  // last: keeps the float roundings

namespace elemira {

namespace {

inline void SinCos(double angle, double& s, double& c) { ::sincos(angle, &s, &c); }

// One sample of the self-impedance sum: the distance z = m*h along the wire
// from the feed to the image point, and the argument u of the integrals.
template <class T>
struct SelfTerm {
    T z;
    T x;  // k*u, the argument handed to CosSinIntegral
};

template <class T>
SelfTerm<T> MakeSelfTerm(int m, int sigma, T h, T a, double k) {
    const T z = static_cast<T>(static_cast<double>(m) * h);
    const double ad = a;
    T u = static_cast<T>(std::sqrt(ad * ad + static_cast<double>(z) * z) - static_cast<double>(sigma) * z);
    if (ad / 10 > u) {
        // sqrt(a^2 + z^2) - |z| loses all its digits for a thin wire; its
        // binomial expansion a^2/(2|z|) - a^4/(8|z|^3) does not.
        const double az = std::fabs(static_cast<double>(z));
        u = static_cast<T>(ad * ad / (2 * az) - ad * ad * ad * ad / (8 * az * az * az));
    }
    return {z, static_cast<T>(k * u)};
}

constexpr int kSelfTerms = 10;  // m = -2..2, sigma = -1, +1

template <class T>
Impedance<T> MutualFromTrig(T hi, T hj, T d, double k, T si, T sj, T cj, T q) {
    const double dd = d;
    const double hid = hi;
    const double hjd = hj;
    const double half = hid / 2;
    const T rs = static_cast<T>(std::sqrt(dd * dd + hjd * hjd));
    const T r1 = static_cast<T>(std::sqrt((hjd - half) * (hjd - half) + dd * dd));
    const T r2 = static_cast<T>(std::sqrt((half + hjd) * (half + hjd) + dd * dd));
    const T r0 = static_cast<T>(std::sqrt(half * half + dd * dd));

    double sS, cS, sD, cD, s1, c1, s2, c2, s0, c0;
    SinCos(k * rs, sS, cS);
    SinCos(k * dd, sD, cD);
    SinCos(k * r1, s1, c1);
    SinCos(k * r2, s2, c2);
    SinCos(k * r0, s0, c0);

    const double sid = si;
    const double cjd = cj;
    const double q4 = 4.0 * q;
    // Near field of element j on the axis of element i at its centre and at
    // +-hi/2, integrated along element i by Simpson's rule (1, 4, 1).
    const T bracketR = static_cast<T>(sid * (2 * sS / rs - 2 * cjd * sD / dd) +
                                      q4 * (s1 / r1 + s2 / r2 - 2 * cjd * s0 / r0));
    const T bracketX = static_cast<T>(sid * (2 * cS / rs - 2 * cjd * cD / dd) +
                                      q4 * (c1 / r1 + c2 / r2 - 2 * cjd * c0 / r0));
    const double scale = sid * static_cast<double>(sj);
    return {static_cast<T>(10 * hid * bracketR / scale), static_cast<T>(10 * hid * bracketX / scale)};
}

}  // namespace

template <class T>
CiSi<T> CosSinIntegral(T x) {
    const double xd = x;
    const int terms = static_cast<int>(std::floor(1.5 * xd + 5));
    const double x2 = xd * xd;
    T c = 1;
    T s = 1;
    for (int n = terms; n >= 1; --n) {
        const int denC = (4 * n + 2) * (n + 1) * (n + 1);
        const int denS = (2 * n + 1) * n * (2 * n + 1);
        c = static_cast<T>(1 - x2 * n * c / denC);
        s = static_cast<T>(1 - x2 * (n - 0.5) * s / denS);
    }
    // 0.5772156649 is Euler's constant.
    return {static_cast<T>(std::log(xd) + 0.5772156649 - x2 * c / 4), static_cast<T>(xd * s)};
}

template <class T>
SeriesRange<T> SelfSeriesRange(T h, T a, double k) {
    SeriesRange<T> range{};
    bool first = true;
    for (int m = -2; m <= 2; ++m) {
        for (int sigma = -1; sigma <= 1; sigma += 2) {
            const T x = MakeSelfTerm(m, sigma, h, a, k).x;
            if (first || x < range.smallest) range.smallest = x;
            if (first || x > range.largest) range.largest = x;
            first = false;
        }
    }
    return range;
}

template <class T>
Impedance<T> SelfImpedance(T s, T c, T h, T a, double k) {
    const double cd = c;
    const T weight[5] = {T(1), static_cast<T>(-4 * cd), static_cast<T>(4 * cd * cd + 2),
                         static_cast<T>(-4 * cd), T(1)};
    // The ten terms share only five distinct integral arguments (the m = 0
    // pair and the mirror pairs); the integrals are pure functions of the
    // stored argument, so each is evaluated once.
    T seen[kSelfTerms];
    CiSi<T> integrals[kSelfTerms];
    int cached = 0;

    T r = 0;
    T x = 0;
    for (int m = -2; m <= 2; ++m) {
        const double w = weight[m + 2];
        for (int sigma = -1; sigma <= 1; sigma += 2) {
            const SelfTerm<T> term = MakeSelfTerm(m, sigma, h, a, k);
            int slot = 0;
            while (slot < cached && seen[slot] != term.x) ++slot;
            if (slot == cached) {
                seen[slot] = term.x;
                integrals[slot] = CosSinIntegral(term.x);
                ++cached;
            }
            const double ci = integrals[slot].ci;
            const double si = integrals[slot].si;
            const T g = static_cast<T>(sigma * k * term.z);
            double sgd, cgd;
            SinCos(g, sgd, cgd);
            const double cg = static_cast<T>(cgd);
            const double sg = static_cast<T>(sgd);
            r = static_cast<T>(r + w * (cg * ci - sg * si));
            x = static_cast<T>(x - w * (sg * ci + cg * si));
        }
    }
    const double s2 = static_cast<double>(s) * s;
    return {static_cast<T>(15 * static_cast<double>(r) / s2), static_cast<T>(15 * static_cast<double>(x) / s2)};
}

template <class T>
Impedance<T> MutualImpedance(T hi, T hj, T d, double k) {
    // The same evaluations as the fill, so both give identical impedances.
    double si, ci, sj, cj;
    SinCos(k * hi, si, ci);
    SinCos(k * hj, sj, cj);
    const T q = static_cast<T>(std::sin(k * hi / 2));
    return MutualFromTrig(hi, hj, d, k, static_cast<T>(si), static_cast<T>(sj), static_cast<T>(cj), q);
}

template <class T>
void FillImpedanceMatrix(const Design& design, double k, PackedImpedanceMatrix& matrix) {
    const int n = design.ElementCount;
    T half[kMaxElements + 1];
    T sinKh[kMaxElements + 1];
    T cosKh[kMaxElements + 1];
    T sinHalfKh[kMaxElements + 1];

    for (int i = 1; i <= n; ++i) {
        half[i] = static_cast<T>(static_cast<double>(design.ElementLength[i]) / 2);
        const T a = static_cast<T>(static_cast<double>(design.ElementDiameter[i]) / 2);
        double s, c;
        SinCos(k * half[i], s, c);
        sinKh[i] = static_cast<T>(s);
        cosKh[i] = static_cast<T>(c);
        sinHalfKh[i] = static_cast<T>(std::sin(k * half[i] / 2));
        const Impedance<T> z = SelfImpedance(sinKh[i], cosKh[i], half[i], a, k);
        const int at = PackedIndex(i, i, n);
        matrix.re[at] = z.r;
        matrix.im[at] = z.x;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const T d = static_cast<T>(static_cast<double>(design.ElementSpacing[j]) - design.ElementSpacing[i]);
            const Impedance<T> z =
                MutualFromTrig(half[i], half[j], d, k, sinKh[i], sinKh[j], cosKh[j], sinHalfKh[i]);
            const int at = PackedIndex(i, j, n);
            matrix.re[at] = z.r;
            matrix.im[at] = z.x;
        }
    }
}

template CiSi<float> CosSinIntegral<float>(float);
template CiSi<double> CosSinIntegral<double>(double);
template SeriesRange<float> SelfSeriesRange<float>(float, float, double);
template SeriesRange<double> SelfSeriesRange<double>(double, double, double);
template Impedance<float> SelfImpedance<float>(float, float, float, float, double);
template Impedance<double> SelfImpedance<double>(double, double, double, double, double);
template Impedance<float> MutualImpedance<float>(float, float, float, double);
template Impedance<double> MutualImpedance<double>(double, double, double, double);
template void FillImpedanceMatrix<float>(const Design&, double, PackedImpedanceMatrix&);
template void FillImpedanceMatrix<double>(const Design&, double, PackedImpedanceMatrix&);

}  // namespace elemira
