// Reduction to Hessenberg form, then the QR iteration with double shifts.
#include <algorithm>

#include "core/scalar/scalar.hpp"
#include "filter/iir/design/matrix.hpp"

namespace q3::iir {
namespace {

constexpr int maxSweeps = 1000;

bool isNegligible(double x, double scale) { return fabsOne(x) <= fabsOne(scale * 100 * 5e-16); }

/// Similarity transforms that eliminate everything below the subdiagonal. What they leave there is never read.
void reduceToHessenberg(Matrix& a) {
  for (int k = 1; k < a.n - 1; ++k) {
    int largest = k;
    for (int i = k + 1; i < a.n; ++i) largest = fabsOne(a[i][k - 1]) > fabsOne(a[largest][k - 1]) ? i : largest;
    for (int j = k - 1; j < a.n; ++j) std::swap(a[largest][j], a[k][j]);
    for (int i = 0; i < a.n; ++i) std::swap(a[i][largest], a[i][k]);

    for (int i = k + 1; i < a.n; ++i) {
      if (a[i][k - 1] == 0) continue;
      const double factor = a[i][k - 1] / a[k][k - 1];
      for (int j = k; j < a.n; ++j) a[i][j] -= factor * a[k][j];
      for (int j = 0; j < a.n; ++j) a[j][k] += factor * a[j][i];
    }
  }
}

double hessenbergNorm(const Matrix& a) {
  double norm = fabsOne(a[0][0]);
  for (int i = 1; i < a.n; ++i) {
    for (int j = i - 1; j < a.n; ++j) norm += fabsOne(a[i][j]);
  }
  return norm;
}

/// The first row of the block that ends at `last`: that of the nearest negligible subdiagonal element.
int blockStart(const Matrix& a, int last, double norm) {
  for (int i = last; i > 0; --i) {
    const double scale = fabsOne(a[i - 1][i - 1]) + fabsOne(a[0][0]);
    if (isNegligible(a[i][i - 1], scale == 0 ? norm : scale)) return i;
  }
  return 0;
}

/// A block of two rows, (y, .; ., x), with the product w of its other two elements.
struct Corner {
  double x, y, w;
};

Corner cornerAt(const Matrix& a, int last) {
  return {a[last][last], a[last - 1][last - 1], a[last][last - 1] * a[last - 1][last]};
}

void solve(Corner corner, ZepsComplex64f* values) {
  const auto [x, y, w] = corner;
  const double p = 0.5 * (y - x), q = w + p * p, root = sqrtOne(fabsOne(q));
  if (q < 0) {
    values[0] = {x + p, -root};
    values[1] = {x + p, root};
  } else {
    const double z = p >= 0 ? p + root : p - root;
    values[0] = {x + z, 0};
    values[1] = {z == 0 ? x : x - w / z, 0};
  }
}

/// The three elements of a column that a reflection folds into the first, divided by the sum of their magnitudes.
struct Bulge {
  double p, q, r, scale;

  Bulge(double first, double second, double third) : scale(fabsOne(first) + fabsOne(second) + fabsOne(third)) {
    const double divisor = scale == 0 ? 1 : scale;
    p = first / divisor, q = second / divisor, r = third / divisor;
  }

  double signedLength() const { return (p < 0 ? -1 : 1) * sqrtOne((p * p + q * q) + r * r); }
};

/// Column m of (A - s1)(A - s2) from row m on, where the shifts s1 and s2 are the eigenvalues of `shifts`.
Bulge shiftedColumn(const Matrix& a, int m, Corner shifts) {
  const double z = a[m][m], r = shifts.x - z, s = shifts.y - z;
  return {(r * s - shifts.w) / a[m + 1][m] + a[m][m + 1], a[m + 1][m + 1] - z - r - s, a[m + 2][m + 1]};
}

/// The lowest row at which a sweep can start without disturbing the rows above.
int sweepStart(const Matrix& a, int first, int last, Corner shifts) {
  for (int m = last - 2; m > first; --m) {
    const Bulge b = shiftedColumn(a, m, shifts);
    const double diagonal = fabsOne(a[m - 1][m - 1]) + fabsOne(a[m][m]) + fabsOne(a[m + 1][m + 1]);
    if (isNegligible(fabsOne(a[m][m - 1]) * (fabsOne(b.q) + fabsOne(b.r)), fabsOne(b.p) * diagonal)) return m;
  }
  return first;
}

/// The reflection that removes `bulge`, on rows and columns k to k + 2 of the block from `first` to `last`.
void reflect(Matrix& a, int k, int first, int last, Bulge bulge) {
  const double s = bulge.signedLength(), p = bulge.p + s;
  const double u[] = {p / s, bulge.q / s, bulge.r / s}, v[] = {1, bulge.q / p, bulge.r / p};
  const int count = std::min(3, last - k + 1);
  for (int j = k; j <= last; ++j) {
    double t = 0;
    for (int d = 0; d < count; ++d) t += v[d] * a[k + d][j];
    for (int d = 0; d < count; ++d) a[k + d][j] -= t * u[d];
  }
  for (int i = first; i <= std::min(last, k + 3); ++i) {
    double t = 0;
    for (int d = 0; d < count; ++d) t += u[d] * a[i][k + d];
    for (int d = 0; d < count; ++d) a[i][k + d] -= t * v[d];
  }
}

/// Raises a bulge below the subdiagonal and chases it out at the bottom of the block.
void sweep(Matrix& a, int first, int last, Corner shifts) {
  const int m = sweepStart(a, first, last, shifts);
  for (int i = m + 2; i <= last; ++i) std::fill(a[i] + std::max(m, i - 3), a[i] + i - 1, 0);
  for (int k = m; k < last; ++k) {
    const Bulge bulge =
        k == m ? shiftedColumn(a, m, shifts) : Bulge(a[k][k - 1], a[k + 1][k - 1], k + 1 < last ? a[k + 2][k - 1] : 0);
    if (bulge.scale == 0) continue;
    if (k > m) a[k][k - 1] = bulge.scale * -bulge.signedLength();
    else if (m > first) a[k][k - 1] = -a[k][k - 1];
    reflect(a, k, first, last, bulge);
  }
}

}  // namespace

bool eigenvalues(Matrix& a, ZepsComplex64f* values) {
  reduceToHessenberg(a);
  const double norm = hessenbergNorm(a);
  for (int last = a.n - 1, sweeps = 0; last >= 0;) {
    const int first = blockStart(a, last, norm);
    if (first < last - 1) {
      if (++sweeps > maxSweeps) return false;
      sweep(a, first, last, cornerAt(a, last));
      continue;
    }
    if (first == last) values[last] = {a[last][last], 0};
    else solve(cornerAt(a, last), values + first);
    last = first - 1;
  }
  return true;
}

}  // namespace q3::iir
