#pragma once
// The trigonometric functions of the function table. An argument below
// 10^9 in magnitude that agrees to seventeen digits with k*pi/12 for an
// integer k (SIN(180°), COS(PI/3), TAN(PI*3/4)) is taken as that angle:
// where the value there is 0, 1/2 or 1 with a sign, or the reciprocal of
// one, that value is given exactly, and a function without a value there
// fails. Every other argument gets the library's functions, unchanged.

#include <string>

#include "text/number.h"

Number Sine(Number x);
Number Cosine(Number x);

// At a pole, and wherever the denominator is exactly 0, these fail with
// "Error: Overflow." and give 0.
Number Tangent(Number x, std::string& error);
Number Cotangent(Number x, std::string& error);
Number Secant(Number x, std::string& error);
Number Cosecant(Number x, std::string& error);
