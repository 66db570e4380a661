// Eigenvalues and eigenvectors of a symmetric 3x3 matrix by cyclic Jacobi
// rotations, for the principal axes of point sets.
#pragma once

// Diagonalises the symmetric `a` (row-major; its strict upper triangle is
// destroyed). `vectors` receives the eigenvectors as columns (column j belongs
// to values[j]), `values` the unsorted eigenvalues, `rotations` the number of
// Jacobi rotations. Stops when the off-diagonal sum is exactly 0 or after 50
// sweeps, leaving what was reached.
void jacobiEigen(double a[3][3], double vectors[3][3], double values[3], int& rotations);
// Sorts the eigenvalues into descending order (of equal largest values the
// later is taken) and exchanges the eigenvector columns with them.
void sortEigen(double values[3], double vectors[3][3]);
