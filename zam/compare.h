// Comparison of Excel values. Texts compare without regard to the case of ASCII letters.
#pragma once

#include "platform/excel/xlcall.h"

/// Values of different types differ. A NaN, a flow record and a byte block equal nothing.
bool operator==(const XLOPER& x, const XLOPER& y) noexcept;
bool operator==(const XLOPER12& x, const XLOPER12& y) noexcept;

/// Orders by type code, then by value. Among arrays, one that is taller or wider is never less.
bool operator<(const XLOPER& x, const XLOPER& y) noexcept;
