#pragma once
#include <string>

// A float as the game shows it in logs and texts: the shortest general form with at most
// seven significant digits, no digit grouping, and "E+07"/"E-05" for the exponent form.
std::string GeneralDecimalText(float value);
