/*
 * Inverts and multiplies small square matrices. invert runs its determinants on copies in scratch,
 * because elimination destroys its argument: first the whole matrix, then one minor per element.
 */
#include "filter/iir/design/matrix.hpp"

#include <algorithm>

#include "core/scalar/scalar.hpp"

namespace q3::iir {
namespace {

bool isTiny(double x) { return fabsOne(x) <= 0x1p-52; }

/// By elimination with column exchanges, which destroys a. A tiny pivot gives 0.
double determinant(Matrix& a) {
  double result = 1;
  for (int k = 0; k < a.n; ++k) {
    const auto smaller = [](double x, double y) { return fabsOne(x) < fabsOne(y); };
    const int column = std::max_element(a[k] + k, a[k] + a.n, smaller) - a[k];
    const double pivot = a[k][column];
    if (isTiny(pivot)) return 0;
    // Exchanging two columns turns the sign of the determinant.
    result *= column == k ? pivot : -pivot;
    // Rows above k are left unswapped, as they are not read again.
    for (int i = k; i < a.n; ++i) std::swap(a[i][k], a[i][column]);
    for (int j = k + 1; j < a.n; ++j) {
      a[k][j] /= pivot;
      for (int i = k + 1; i < a.n; ++i) a[i][j] -= a[i][k] * a[k][j];
    }
  }
  return result;
}

}  // namespace

bool invert(const Matrix& a, Matrix& inverse, Matrix& scratch) {
  fill(scratch, a.n, [&](int i, int j) { return a[i][j]; });
  const double whole = determinant(scratch);
  if (isTiny(whole)) return false;
  // fill hands over its row index as column, which transposes the cofactors into the adjugate.
  fill(inverse, a.n, [&](int column, int row) {
    // Steps over one row and column: with row 1, i = 0, 1, 2 reads rows 0, 2, 3.
    fill(scratch, a.n - 1, [&](int i, int j) { return a[i + (i >= row)][j + (j >= column)]; });
    return ((row + column) % 2 ? -1 : 1) * determinant(scratch) * (1 / whole);
  });
  return true;
}

void multiply(const Matrix& a, const Matrix& b, Matrix& product) {
  fill(product, a.n, [&](int i, int j) {
    double partial[4] = {};
    int k = 0;
    // For n = 6, k = 0 to 3 go to the partial sums and 4 and 5 to the tail.
    for (; k < a.n / 4 * 4; ++k) partial[k % 4] = __builtin_fma(a[i][k], b[k][j], partial[k % 4]);
    double sum = (partial[0] + partial[2]) + (partial[1] + partial[3]);
    for (; k < a.n; ++k) sum = __builtin_fma(a[i][k], b[k][j], sum);
    return sum;
  });
}

}  // namespace q3::iir
