// The little linear algebra that the design needs.
#pragma once

#include <cstddef>

#include "zeps/types.h"

namespace q3::iir {

constexpr int maxDesignOrder = 12;

/// A square matrix with n rows.
struct Matrix {
  int n;
  double rows[maxDesignOrder][maxDesignOrder];

  double* operator[](int row) { return rows[row]; }
  const double* operator[](int row) const { return rows[row]; }
};

/// a[i][j] = element(i, j) for a matrix of n rows.
template <class Element>
void fill(Matrix& a, int n, Element element) {
  a.n = n;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = element(i, j);
  }
}

/// The adjugate over the determinant. False if a pivot or the determinant is at most 2^-52 in magnitude.
bool invert(const Matrix& a, Matrix& inverse, Matrix& scratch);

void multiply(const Matrix& a, const Matrix& b, Matrix& product);

/// Destroys a. The two members of a complex pair are adjacent. False if the iteration does not converge.
bool eigenvalues(Matrix& a, ZepsComplex64f* values);

}  // namespace q3::iir
