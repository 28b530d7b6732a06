#pragma once
#include "base/string_buffer.h"

// The ITOA text of value: base 2 and 8 give the digits of the 32-bit pattern
// without leading zeros ("0" for zero), base 16 lower-case hexadecimal of the
// pattern, any other base signed decimal.
StringBuffer IntegerText(int value, int base);
